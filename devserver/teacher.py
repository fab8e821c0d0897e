#!/usr/bin/env python3
"""The teachers' side of a live class on the sample back-end's realtime database.

Called by `./dev teacher`: post and pin messages, switch the chat and its privacy, run a quick
poll with its timer and leaderboard, and answer raised hands.
"""
import argparse
import datetime
import json
import sys
import time
import urllib.parse
import urllib.request


class Database:
    def __init__(self, root, token):
        self.base = root.rstrip("/") + "/rtdb/"
        self.token = token

    def call(self, method, path, value=None):
        quoted = "/".join(urllib.parse.quote(part, safe="") for part in path.split("/") if part)
        url = f"{self.base}{quoted}.json?auth={urllib.parse.quote(self.token, safe='')}"
        body = None if value is None else json.dumps(value).encode()
        request = urllib.request.Request(url, data=body, method=method, headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=10) as reply:
            return json.loads(reply.read() or b"null")

    def get(self, path):
        return self.call("GET", path)

    def put(self, path, value):
        return self.call("PUT", path, value)

    def post(self, path, value):
        return self.call("POST", path, value)

    def patch(self, path, value):
        return self.call("PATCH", path, value)

    def delete(self, path):
        return self.call("DELETE", path)


def teacher_message(text, pinned):
    return {"pinstatus": "1" if pinned else "0", "postedAt": {".sv": "timestamp"}, "userComment": text,
            "userFlag": "0", "userId": "-1", "userName": "Teacher",
            "userTime": datetime.datetime.now().strftime("%I:%M %p").lstrip("0")}


def cmd_post(db, a):
    db.post(f"adminMessages/{a.live}", teacher_message(" ".join(a.text), a.pin))
    print(("Pinned" if a.pin else "Posted") + f" in live class {a.live}")


def cmd_unpin(db, a):
    for node in ("adminMessages", "youtubedata"):
        for key, message in (db.get(f"{node}/{a.live}") or {}).items():
            if isinstance(message, dict) and message.get("pinstatus") == "1":
                db.put(f"{node}/{a.live}/{key}/pinstatus", "0")
    print(f"Nothing is pinned in live class {a.live}")


def cmd_chat(db, a):
    db.put(f"chat_switcher/{a.live}", a.state == "on")
    print(f"Chat {a.state} in live class {a.live}")


def cmd_privacy(db, a):
    if a.value == "none":
        db.delete(f"data/live_chat_switcher/{a.live}")
    else:
        db.put(f"data/live_chat_switcher/{a.live}", int(a.value))
    print(f"Privacy {a.value} in live class {a.live}")


def cmd_poll(db, a):
    options = a.options
    poll = {"totalOptions": len(options), "question": a.question, "options": options, "answer": a.answer or []}
    db.patch(f"data/live_quick_polls/{a.live}", {
        "active_poll": poll,
        "active_poll_answer": {f"option_{i}": 0 for i in range(len(options))},
        "start_polling": 1,
        "positive_marks": a.positive,
        "negative_marks": a.negative,
    })
    if a.seconds:
        db.put(f"data/live_quick_poll_timer/{a.live}/remainingTimer", a.seconds)
    print(f"Poll up in live class {a.live}: {a.question}")


def cmd_poll_close(db, a):
    db.put(f"data/live_quick_polls/{a.live}/start_polling", 0)
    db.delete(f"data/live_quick_poll_timer/{a.live}/remainingTimer")
    print(f"Voting closed in live class {a.live}")


def cmd_poll_end(db, a):
    for node in ("active_poll", "active_poll_answer", "start_polling"):
        db.delete(f"data/live_quick_polls/{a.live}/{node}")
    db.delete(f"data/live_quick_poll_timer/{a.live}")
    print(f"Poll taken down in live class {a.live}")


def cmd_timer(db, a):
    # Counts down once a second, as the teachers' console does.
    for left in range(a.seconds, -1, -1):
        db.put(f"data/live_quick_poll_timer/{a.live}/remainingTimer", left)
        if left:
            time.sleep(1)
    print(f"Timer done in live class {a.live}")


def cmd_leaderboard(db, a):
    db.put(f"data/live_quick_polls/{a.live}/enable_leaderboard", a.state == "on")
    print(f"Leaderboard {a.state} in live class {a.live}")


def requests_of(db, live):
    return db.get(f"data/handRaise/{live}/users") or {}


def cmd_hands(db, a):
    for key, request in requests_of(db, a.live).items():
        print(f"{key}\t{request.get('user_id')}\t{request.get('user_name')}\t{request.get('request_status')}")


def latest_request(db, live, user):
    found = [(r.get("created_at", 0), key) for key, r in requests_of(db, live).items() if r.get("user_id") == user]
    if not found:
        sys.exit(f"No raised hand of student {user} in live class {live}")
    return max(found)[1]


def cmd_hand(db, a):
    key = latest_request(db, a.live, a.user)
    request = f"data/handRaise/{a.live}/users/{key}"
    if a.action == "accept":
        room, token = f"room-{a.live}-{a.user}", f"token-{key}"
        db.put(f"data/handRaise/{a.live}/current_live_call/{a.user}", {"room_id": room, "voice_call_token": token})
        db.patch(request, {"request_status": "Accepted", "room_id": room, "voice_call_token": token})
    elif a.action in ("mute", "unmute"):
        db.put(f"{request}/is_admin_muted", a.action == "mute")
    else:
        db.put(f"{request}/request_status", {"end": "Ended", "reject": "Rejected", "block": "Blocked"}[a.action])
    print(f"Hand of student {a.user} in live class {a.live}: {a.action}")


def main():
    parser = argparse.ArgumentParser(prog="./dev teacher", description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--token", required=True)
    sub = parser.add_subparsers(dest="command", required=True)

    def command(name, handler, help_text):
        p = sub.add_parser(name, help=help_text)
        p.add_argument("live", help="the class's live key (its recording_schedule, e.g. rs-801)")
        p.set_defaults(handler=handler)
        return p

    p = command("post", cmd_post, "post a teacher's message")
    p.add_argument("--pin", action="store_true", help="pinned")
    p.add_argument("text", nargs="+")
    command("unpin", cmd_unpin, "unpin every message")
    command("chat", cmd_chat, "switch the chat on or off").add_argument("state", choices=["on", "off"])
    command("privacy", cmd_privacy, "1 open, 2 only own chats, none").add_argument("value", choices=["1", "2", "none"])
    p = command("poll", cmd_poll, "put up a quick poll")
    p.add_argument("question")
    p.add_argument("options", nargs="+")
    p.add_argument("--answer", type=int, action="append", help="a correct option's index (repeatable)")
    p.add_argument("--positive", type=int, default=4)
    p.add_argument("--negative", type=int, default=1)
    p.add_argument("--seconds", type=int, default=0, help="show this many seconds on the timer")
    command("poll-close", cmd_poll_close, "close voting")
    command("poll-end", cmd_poll_end, "take the poll down")
    command("timer", cmd_timer, "count the timer down").add_argument("seconds", type=int)
    command("leaderboard", cmd_leaderboard, "show or hide the leaderboard link").add_argument("state", choices=["on", "off"])
    command("hands", cmd_hands, "list raised hands")
    p = command("hand", cmd_hand, "answer a student's raised hand")
    p.add_argument("action", choices=["accept", "mute", "unmute", "end", "reject", "block"])
    p.add_argument("user", help="the student's user id")
    a = parser.parse_args()
    a.handler(Database(a.root, a.token), a)


if __name__ == "__main__":
    main()
