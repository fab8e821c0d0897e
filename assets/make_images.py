#!/usr/bin/python3
"""Draws the edition's artwork: SVG sources, rasterised to PNG at 1x, 2x and 3x.

Every picture is written as an SVG document beside its PNG files; the PNGs are made from it by
rsvg-convert (Debian's librsvg2-bin). Pictograms are the outlines of the installed Material icon
font, set in this edition's frames and colours; the wordmark is set from Noto Sans Bold. All of
it is committed, so a build needs none of these tools.

    /usr/bin/python3 assets/make_images.py      (needs python3-fonttools and librsvg2-bin)

Layout: "images/<name>.png" is the 1x file the app names; "images/2.0x/<name>.png" and
"images/3.0x/<name>.png" are the denser variants, the asset convention of the toolkit.
"""
import shutil
import struct
import subprocess
import sys
from functools import lru_cache
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parent / "images"
EDITION = ROOT / "flavors" / "brightfen"
ICON_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
TEXT_FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
SCALES = (1, 2, 3)
# The program's window on a phone-shaped start (host/window_geometry.h).
PHONE_WINDOW = (420, 860)

# The edition's colours.
GREEN = "#009967"   # brand (primaryColor)
DARK = "#0D6345"    # app bar (homeAppBarColor)
DEEP = "#0D161A"    # top of the sign-in header
MID = "#098B5B"     # bottom of the sign-in header
MINT = "#E6F5EF"    # tile ground
PALE = "#F3FAF7"
SUN = "#FFC94D"     # the bright in Brightfen
INK = "#0C092A"
GREY = "#8A9A94"
RED = "#E53935"
WHITE = "#FFFFFF"


# ---------------------------------------------------------------- outlines from fonts

@lru_cache(maxsize=None)
def font(path):
    return TTFont(path)


@lru_cache(maxsize=None)
def ligatures():
    """Icon name -> glyph name, from the icon font's ligature table."""
    f = font(ICON_FONT)
    letters = {glyph: chr(code) for code, glyph in f.getBestCmap().items() if code < 128}
    found = {}
    for lookup in f["GSUB"].table.LookupList.Lookup:
        for table in lookup.SubTable:
            for first, entries in getattr(table, "ligatures", {}).items():
                for entry in entries:
                    found[letters.get(first, "?") + "".join(letters.get(c, "?") for c in entry.Component)] = entry.LigGlyph
    return found


def outline(font_path, glyph, scale, dx, dy):
    """The glyph's outline as SVG path data, scaled and moved (font y points up)."""
    f = font(font_path)
    pen = SVGPathPen(f.getGlyphSet())
    f.getGlyphSet()[glyph].draw(TransformPen(pen, (scale, 0, 0, -scale, dx, dy)))
    return pen.getCommands()


def icon_path(name, x, y, size):
    """The Material icon `name` filling the square (x, y, size): its 24-unit design grid."""
    glyph = ligatures().get(name)
    if glyph is None:
        sys.exit(f"no icon named {name} in {ICON_FONT}")
    f = font(ICON_FONT)
    em = f["head"].unitsPerEm
    ascent = f["hhea"].ascent
    scale = size / em
    return outline(ICON_FONT, glyph, scale, x, y + ascent * scale)


def text_path(text, x, baseline, size, anchor="start"):
    """`text` set in Noto Sans Bold as one path; `anchor` places x at its start or middle."""
    f = font(TEXT_FONT)
    cmap, hmtx, em = f.getBestCmap(), f["hmtx"], f["head"].unitsPerEm
    scale = size / em
    width = sum(hmtx[cmap[ord(c)]][0] for c in text) * scale
    pen_x = x - width / 2 if anchor == "middle" else x
    parts = []
    for c in text:
        glyph = cmap[ord(c)]
        parts.append(outline(TEXT_FONT, glyph, scale, pen_x, baseline))
        pen_x += hmtx[glyph][0] * scale
    return " ".join(parts)


# ---------------------------------------------------------------- documents

def svg(width, height, body, defs="", stretch=False, shown=None):
    """A picture drawn on a width x height canvas; `shown` is the size it is rasterised at, where
    that is not the canvas's (a stretched ground, made at the size of the window it fills)."""
    aspect = ' preserveAspectRatio="none"' if stretch else ""
    shown_width, shown_height = shown or (width, height)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{shown_width}" height="{shown_height}" '
            f'viewBox="0 0 {width} {height}"{aspect}>\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def vertical(id_, stops):
    inner = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1">{inner}</linearGradient>'


def diagonal(id_, start, end):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{start}"/>'
            f'<stop offset="1" stop-color="{end}"/></linearGradient>')


def glow(id_, colour, opacity):
    return (f'<radialGradient id="{id_}"><stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')


def mark(x, y, size):
    """The Brightfen mark in the square (x, y, size): a sun rising over the fen's water and a
    reed, on a green tile."""
    s = size / 100
    def p(v):
        return f"{v * s:.2f}"
    rays = "".join(
        f'<rect x="{p(48)}" y="{p(10)}" width="{p(4)}" height="{p(10)}" rx="{p(2)}" fill="{SUN}" '
        f'transform="rotate({a} {p(50)} {p(50)})"/>' for a in (-56, -28, 0, 28, 56))
    return (f'<g transform="translate({x} {y})">'
            f'<rect width="{size}" height="{size}" rx="{p(24)}" fill="url(#markGround)"/>'
            f'<g transform="translate(0 {p(6)})">{rays}'
            f'<path d="M{p(28)} {p(56)} A{p(22)} {p(22)} 0 0 1 {p(72)} {p(56)} Z" fill="{SUN}"/></g>'
            f'<path d="M{p(14)} {p(66)} q{p(9)} -{p(7)} {p(18)} 0 t{p(18)} 0 t{p(18)} 0 t{p(18)} 0" fill="none" '
            f'stroke="{WHITE}" stroke-width="{p(5)}" stroke-linecap="round"/>'
            f'<path d="M{p(24)} {p(80)} q{p(9)} -{p(7)} {p(18)} 0 t{p(18)} 0 t{p(18)} 0" fill="none" '
            f'stroke="{WHITE}" stroke-opacity="0.7" stroke-width="{p(5)}" stroke-linecap="round"/>'
            f'<path d="M{p(78)} {p(84)} C{p(76)} {p(64)} {p(80)} {p(44)} {p(88)} {p(30)}" fill="none" stroke="{MINT}" '
            f'stroke-width="{p(4)}" stroke-linecap="round"/>'
            f'<ellipse cx="{p(87)}" cy="{p(33)}" rx="{p(3.5)}" ry="{p(8)}" fill="{MINT}" '
            f'transform="rotate(25 {p(87)} {p(33)})"/></g>')


MARK_DEFS = diagonal("markGround", MID, DARK)


def wordmark(x, baseline, size, colour, anchor="start"):
    """"Brightfen" with the sun for the dot of its i."""
    f = font(TEXT_FONT)
    cmap, hmtx, em = f.getBestCmap(), f["hmtx"], f["head"].unitsPerEm
    scale = size / em
    width = sum(hmtx[cmap[ord(c)]][0] for c in "Brightfen") * scale
    start = x - width / 2 if anchor == "middle" else x
    body = f'<path d="{text_path("Br", start, baseline, size)}" fill="{colour}"/>'
    i_left = start + sum(hmtx[cmap[ord(c)]][0] for c in "Br") * scale
    i_width = hmtx[cmap[ord("ı")]][0] * scale
    body += f'<path d="{text_path("ı", i_left, baseline, size)}" fill="{colour}"/>'
    body += f'<circle cx="{i_left + i_width / 2:.2f}" cy="{baseline - size * 0.74:.2f}" r="{size * 0.11:.2f}" fill="{SUN}"/>'
    body += f'<path d="{text_path("ghtfen", i_left + i_width, baseline, size)}" fill="{colour}"/>'
    return body, width


# ---------------------------------------------------------------- pictures

def tile_icon(glyph, badge=None):
    """A home tile's icon: the pictogram in brand green on a mint tile, 64 logical pixels."""
    body = (f'<rect x="2" y="2" width="60" height="60" rx="18" fill="{MINT}"/>'
            f'<circle cx="50" cy="14" r="5" fill="{SUN}" fill-opacity="0.85"/>'
            f'<path d="{icon_path(glyph, 14, 14, 36)}" fill="{GREEN}"/>')
    if badge:
        body += (f'<circle cx="48" cy="48" r="11" fill="{DARK}" stroke="{WHITE}" stroke-width="2"/>'
                 f'<path d="{text_path(badge, 48, 53.5, 15, "middle")}" fill="{WHITE}"/>')
    return svg(64, 64, body)


def ui_icon(glyph, colour=GREEN, size=32, ground=None, badge=None):
    """A small pictogram of the app's cards, sheets and rows; `ground` puts it on a disc."""
    body = ""
    inset = 0
    if ground:
        body += f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2}" fill="{ground}"/>'
        inset = size * 0.2
    body += f'<path d="{icon_path(glyph, inset, inset, size - 2 * inset)}" fill="{colour}"/>'
    if badge:
        text, fill = badge
        body += (f'<rect x="{size * 0.38}" y="{size * 0.58}" width="{size * 0.62}" height="{size * 0.38}" rx="{size * 0.08}" '
                 f'fill="{fill}"/><path d="{text_path(text, size * 0.69, size * 0.88, size * 0.28, "middle")}" fill="{WHITE}"/>')
    return svg(size, size, body)


def app_logo():
    return svg(256, 256, mark(8, 8, 240), MARK_DEFS)


def toolbar_logo():
    body, width = wordmark(4, 38, 36, WHITE)
    return svg(int(width + 8), 50, body)


def splash_background():
    """Full-window splash ground, drawn stretched to any window: only gradients and soft bands,
    which keep their look when pulled out of shape."""
    defs = (vertical("sky", [(0, DEEP, 1), (0.55, DARK, 1), (1, GREEN, 1)]) + glow("halo", MINT, 0.16)
            + vertical("band", [(0, WHITE, 0.14), (1, WHITE, 0)]))
    body = ('<rect width="1200" height="1200" fill="url(#sky)"/>'
            '<ellipse cx="600" cy="560" rx="520" ry="380" fill="url(#halo)"/>'
            '<path d="M0 930 C300 860 900 1000 1200 920 L1200 1200 L0 1200 Z" fill="url(#band)"/>'
            '<path d="M0 1030 C350 980 850 1090 1200 1020 L1200 1200 L0 1200 Z" fill="url(#band)"/>')
    # Made at the phone window's size: decoding a larger picture only to shrink it would hold
    # up the first frame.
    return svg(1200, 1200, body, defs, stretch=True, shown=PHONE_WINDOW)


def login_background():
    """The opening's ground: the mark, wordmark and promise in the upper middle; below them a
    plain vertical gradient, where the buttons sit."""
    defs = (vertical("sky", [(0, DEEP, 1), (0.6, DARK, 1), (1, GREEN, 1)]) + glow("halo", MINT, 0.12) + MARK_DEFS)
    word, _ = wordmark(600, 640, 92, WHITE, "middle")
    body = ('<rect width="1200" height="1200" fill="url(#sky)"/>'
            '<ellipse cx="600" cy="420" rx="330" ry="300" fill="url(#halo)"/>'
            f'<circle cx="330" cy="250" r="7" fill="{SUN}" fill-opacity="0.6"/>'
            f'<circle cx="880" cy="300" r="5" fill="{WHITE}" fill-opacity="0.5"/>'
            f'<circle cx="800" cy="200" r="4" fill="{SUN}" fill-opacity="0.5"/>'
            + mark(500, 290, 200) + word +
            f'<path d="{text_path("Learn. Practise. Shine.", 600, 705, 34, "middle")}" fill="{MINT}" fill-opacity="0.85"/>')
    return svg(1200, 1200, body, defs)


def login_image():
    """On the green header: a phone showing a sign-in, with a shield and the sun."""
    body = (f'<ellipse cx="75" cy="138" rx="52" ry="7" fill="{DEEP}" fill-opacity="0.25"/>'
            f'<rect x="44" y="14" width="62" height="118" rx="12" fill="{WHITE}"/>'
            f'<rect x="50" y="26" width="50" height="94" rx="4" fill="{PALE}"/>'
            f'<rect x="66" y="18" width="18" height="3" rx="1.5" fill="{GREY}"/>'
            f'<circle cx="75" cy="50" r="11" fill="{MINT}"/><path d="{icon_path("person", 66, 41, 18)}" fill="{GREEN}"/>'
            f'<rect x="56" y="68" width="38" height="7" rx="3.5" fill="{MINT}"/>'
            f'<rect x="56" y="80" width="38" height="7" rx="3.5" fill="{MINT}"/>'
            f'<rect x="56" y="95" width="38" height="10" rx="5" fill="{GREEN}"/>'
            f'<path d="M112 70 l22 8 v16 c0 14 -10 22 -22 27 c-12 -5 -22 -13 -22 -27 v-16 Z" fill="{SUN}" '
            f'stroke="{WHITE}" stroke-width="3"/>'
            f'<path d="M102 94 l7 7 l13 -14" fill="none" stroke="{DARK}" stroke-width="4.5" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="26" cy="40" r="9" fill="{SUN}"/>'
            + "".join(f'<rect x="25" y="22" width="2" height="6" rx="1" fill="{SUN}" transform="rotate({a} 26 40)"/>'
                      for a in range(0, 360, 45)) +
            f'<circle cx="128" cy="30" r="3" fill="{MINT}"/><circle cx="20" cy="96" r="2.5" fill="{MINT}"/>')
    return svg(150, 150, body)


def top_curve():
    """The white edge that closes the green header: a gentle rise, drawn as wide as the window."""
    return svg(420, 40, '<path d="M0 40 L0 30 Q210 -6 420 30 L420 40 Z" fill="#FFFFFF"/>', stretch=True)


def banner():
    defs = diagonal("banner", DARK, GREEN) + glow("halo", SUN, 0.35) + MARK_DEFS
    body = ('<rect width="720" height="300" rx="24" fill="url(#banner)"/>'
            '<circle cx="600" cy="120" r="170" fill="url(#halo)"/>'
            f'<path d="{text_path("Learn brighter", 48, 120, 48)}" fill="{WHITE}"/>'
            f'<path d="{text_path("Courses, live classes and tests in one place", 48, 168, 20)}" fill="{MINT}"/>'
            f'<rect x="48" y="204" width="170" height="50" rx="25" fill="{SUN}"/>'
            f'<path d="{text_path("Start now", 133, 236, 20, "middle")}" fill="{INK}"/>'
            + mark(520, 70, 160))
    return svg(720, 300, body, defs)


def tile_background():
    # The tiles' titles are white by default: the ground is the edition's green, dark enough for them.
    defs = diagonal("ground", MID, DARK)
    body = ('<rect width="200" height="120" rx="16" fill="url(#ground)"/>'
            f'<path d="M120 120 C150 90 170 100 200 70 L200 120 Z" fill="{WHITE}" fill-opacity="0.08"/>'
            f'<path d="M150 120 C170 105 185 108 200 95 L200 120 Z" fill="{WHITE}" fill-opacity="0.12"/>')
    return svg(200, 120, body, defs)


def bottom_widget():
    books = ""
    for i, (colour, h) in enumerate(((GREEN, 62), (SUN, 50), (DARK, 70), (MID, 56))):
        x = 236 + i * 22
        books += f'<rect x="{x}" y="{104 - h}" width="18" height="{h}" rx="3" fill="{colour}"/>'
        books += f'<rect x="{x + 4}" y="{110 - h}" width="10" height="3" rx="1.5" fill="{WHITE}" fill-opacity="0.8"/>'
    body = (f'<rect width="360" height="120" rx="16" fill="{PALE}"/>'
            f'<path d="{text_path("Keep learning,", 20, 52, 22)}" fill="{INK}"/>'
            f'<path d="{text_path("keep shining.", 20, 82, 22)}" fill="{GREEN}"/>'
            f'<circle cx="330" cy="28" r="12" fill="{SUN}"/>' + books +
            f'<rect x="226" y="104" width="112" height="5" rx="2.5" fill="{DARK}" fill-opacity="0.3"/>')
    return svg(360, 120, body)


def no_data():
    """The empty list: an open, empty box under a magnifier."""
    body = (f'<circle cx="100" cy="100" r="92" fill="{PALE}"/>'
            f'<ellipse cx="100" cy="160" rx="62" ry="8" fill="{GREEN}" fill-opacity="0.12"/>'
            f'<path d="M46 92 L100 112 L154 92 L154 146 L100 166 L46 146 Z" fill="{MINT}" stroke="{GREEN}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<path d="M100 112 L100 166" stroke="{GREEN}" stroke-width="4"/>'
            f'<path d="M46 92 L28 112 L82 132 L100 112 Z" fill="{WHITE}" stroke="{GREEN}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M154 92 L172 112 L118 132 L100 112 Z" fill="{WHITE}" stroke="{GREEN}" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="124" cy="56" r="20" fill="{WHITE}" stroke="{DARK}" stroke-width="6"/>'
            f'<path d="M139 71 L154 86" stroke="{DARK}" stroke-width="8" stroke-linecap="round"/>'
            f'<circle cx="62" cy="50" r="6" fill="{SUN}"/><circle cx="44" cy="70" r="3" fill="{SUN}" fill-opacity="0.7"/>')
    return svg(200, 200, body)


def warning():
    """A failed payment: an amber warning sign on a soft disc."""
    body = (f'<circle cx="35" cy="35" r="34" fill="#FFF4D6"/>'
            f'<path d="M35 12 L60 56 L10 56 Z" fill="{SUN}" stroke="#E0A100" stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="32" y="26" width="6" height="18" rx="3" fill="{INK}"/><circle cx="35" cy="50" r="3.5" fill="{INK}"/>')
    return svg(70, 70, body)


def trophy():
    """The leaderboard's cup: a gold cup with two handles on a stepped plinth, a star on its bowl."""
    gold, deep = "#F5B700", "#C98A00"
    body = (f'<path d="M14 12 C4 12 4 30 18 32" fill="none" stroke="{deep}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M50 12 C60 12 60 30 46 32" fill="none" stroke="{deep}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M14 8 L50 8 L50 18 C50 32 42 40 32 40 C22 40 14 32 14 18 Z" fill="{gold}" stroke="{deep}" '
            f'stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M32 14 L34.6 19.6 L40.6 20.2 L36 24.2 L37.4 30.2 L32 27 L26.6 30.2 L28 24.2 L23.4 20.2 L29.4 19.6 Z" '
            f'fill="{WHITE}" fill-opacity="0.9"/>'
            f'<rect x="28" y="40" width="8" height="8" fill="{deep}"/>'
            f'<rect x="20" y="48" width="24" height="6" rx="2" fill="{gold}" stroke="{deep}" stroke-width="2"/>'
            f'<rect x="16" y="54" width="32" height="6" rx="2" fill="{DARK}"/>')
    return svg(64, 64, body)


# What each icon shows: no two meanings share one picture.
COMMON_ICONS = {
    "drawer_home": ("home",), "drawer_my_zone": ("account_circle",), "drawer_my_purchases": ("shopping_bag",),
    "drawer_setting": ("settings",), "drawer_rate": ("star",), "drawer_share": ("share",), "drawer_logout": ("logout",),
    "add_doubt": ("live_help",), "attachment": ("attach_file",), "send": ("send",), "add_discussion": ("add_comment",),
    "quiz_overview": ("fact_check",), "done": ("check_circle",), "course_details_item": ("check_circle",), "delete": ("delete", RED), "pause": ("pause_circle",),
    "share": ("ios_share",), "redirect": ("open_in_new",), "counselling_content": ("support_agent",),
    "course_plan_unchek": ("radio_button_unchecked", GREY), "course_plan_chek": ("task_alt",), "refer_earn": ("redeem",),
    "result_accuracy": ("track_changes",), "result_unattempted_ques": ("help_outline", GREY),
    "result_incorrect_ques": ("cancel", RED), "result_correct_ques": ("check_box",), "result_percentile": ("percent",),
    "result_rank": ("military_tech", "#E0A100"), "result_score": ("scoreboard",), "time": ("schedule",),
    "calender": ("calendar_month",), "audio_content": ("headphones",), "daily_quiz_content": ("quiz",),
    "upcomming_live_video": ("live_tv", RED), "groups": ("groups",), "view_pdf_dialog": ("picture_as_pdf", RED),
    "view_pdf_two": ("chrome_reader_mode",), "view_pdf_one": ("menu_book",), "close": ("close", INK),
    "chat_reply": ("reply",), "translation": ("translate",), "test_view_pdf": ("description",), "test_marks": ("grading",),
    "test_questions": ("help_center",), "test_minutes": ("timer",), "content_pdf": ("article", RED),
    "content_study_material": ("auto_stories",), "duration": ("hourglass_bottom",), "folder": ("folder", "#E0A100"),
    "folder_doc": ("topic", "#E0A100"), "camera": ("photo_camera",), "gallery": ("photo_library",),
    # The classic result's stat badges.
    "score": ("star_rate",), "rank": ("leaderboard", "#E0A100"), "percentile": ("trending_up",),
    "correct": ("done", ), "incorrect": ("close", RED), "unattempted": ("remove", GREY), "accuracy": ("adjust",),
    "time_remaining": ("hourglass_top",), "questions": ("format_list_numbered",), "correct_questions": ("done_all",),
    "info": ("info", GREY),
}

# Icons drawn in one colour by the app (white on the app bars); their own colour is white.
EDITION_GLYPHS = {
    "notification": "notifications", "search": "search", "drawerIcon": "menu", "backward_arrow": "arrow_back",
}

BOTTOM_BAR = {
    "bottom_nav_home": "home", "bottom_nav_courses": "school", "bottom_nav_live_class": "live_tv",
    "bottom_nav_downloads": "download", "bottom_nav_help": "chat",
}

# The social-link kinds: a white pictogram or letters on a disc of the network's usual colour.
SOCIAL_ICONS = {
    "facebook": ("text", "f", "#3B5998"), "instagram": ("glyph", "photo_camera", "#C13584"),
    "telegram": ("glyph", "send", "#2AA3DF"), "twitter": ("text", "t", "#1DA1F2"),
    "phone": ("glyph", "call", GREEN), "gmail": ("glyph", "mail", "#D44638"),
    "whatsapp": ("glyph", "chat", "#25D366"), "web": ("glyph", "language", "#5B6B7A"),
    "linkedin": ("text", "in", "#0A66C2"), "youtube": ("glyph", "play_arrow", "#FF0000"),
}


def social_icon(kind, value, ground, size=40):
    if kind == "glyph":
        return ui_icon(value, WHITE, size=size, ground=ground)
    body = (f'<circle cx="{size / 2}" cy="{size / 2}" r="{size / 2}" fill="{ground}"/>'
            f'<path d="{text_path(value, size / 2, size * 0.7, size * 0.55, "middle")}" fill="{WHITE}"/>')
    return svg(size, size, body)


NUMBERS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

TILES = {
    "audio": "headset", "free_class": "play_lesson", "free_folder_courses": "folder_open",
    "free_tests": "assignment_turned_in", "featured_videos": "video_library", "quick_links": "link", "blog": "rss_feed",
    "current_affairs": "public", "shorts": "slow_motion_video", "stock_tracker": "show_chart",
    "market_news": "newspaper", "courses": "school", "categerised_courses": "category",
    "linked_courses": "account_tree", "paid_courses": "workspace_premium", "timetable": "event_note",
    "tests": "assignment", "store": "storefront", "external_books": "import_contacts", "notes": "sticky_note_2",
    "docs": "description", "daily_quiz": "today", "quiz": "quiz", "eBooks": "menu_book",
    "pedometer": "directions_walk", "discussion": "forum", "instant_doubts": "contact_support",
    "video_shorts": "smart_display", "syllabus": "list_alt", "my_courses": "local_library", "feed": "dynamic_feed",
    "test_pass": "confirmation_number", "main_primary_tile": "dashboard", "main_secondary_tile": "view_module",
    "job_alert_vacancy": "work", "job_alert_results": "emoji_events", "job_alert_admit_card": "badge",
    "job_alert_combined_tile": "business_center", "my_zone": "person", "workshops": "co_present",
    "counselling": "psychology", "live_test": "alarm_on", "saved_question": "bookmark", "test_maker": "edit_note",
    "category_wise_courses": "view_list", "downloads": "download_for_offline",
    "student_progress_report": "insights", "recent_activity": "history", "tile_icon": "widgets",
}


def pictures():
    """(folder, name, document) of every picture of the set."""
    for name, spec in COMMON_ICONS.items():
        yield ROOT, name, ui_icon(*spec)
    for name, spec in SOCIAL_ICONS.items():
        yield ROOT, name, social_icon(*spec)
    yield ROOT, "chat_send", ui_icon("send", WHITE, ground=GREEN)
    yield ROOT, "folder_pdf", ui_icon("folder", "#E0A100", badge=("PDF", RED))
    yield ROOT, "no_data", no_data()
    yield ROOT, "new_test_result_no_data", no_data()
    yield ROOT, "warning", warning()
    yield ROOT, "trophy", trophy()
    for name, glyph in EDITION_GLYPHS.items():
        yield EDITION, name, ui_icon(glyph, WHITE)
    for name, glyph in BOTTOM_BAR.items():
        yield EDITION, name, ui_icon(glyph, GREEN)
    for name, glyph in TILES.items():
        yield EDITION, name, tile_icon(glyph)
    for i, number in enumerate(NUMBERS):
        yield EDITION, f"folder_filter_{number}", tile_icon("folder_special", str(i + 1))
    for i, number in enumerate(NUMBERS[:8]):
        yield EDITION, f"pc3_filter_{number}", tile_icon("filter_alt", str(i + 1))
    yield EDITION, "app_logo", app_logo()
    yield EDITION, "toolbar_logo", toolbar_logo()
    yield EDITION, "splash_logo", splash_background()
    yield EDITION, "login_option_bg", login_background()
    yield EDITION, "login_image", login_image()
    yield EDITION, "top_curve", top_curve()
    yield EDITION, "banner", banner()
    yield EDITION, "tile_background", tile_background()
    yield EDITION, "bottom_widget", bottom_widget()


def rasterise(source, folder, name, width, height):
    for scale in SCALES:
        target = folder / (f"{scale}.0x" if scale > 1 else "") / f"{name}.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(width * scale), "-h", str(height * scale), "-o", str(target), str(source)],
                       check=True)


def size_of(document):
    head = document.split(">", 1)[0]
    width = float(head.split('width="', 1)[1].split('"', 1)[0])
    height = float(head.split('height="', 1)[1].split('"', 1)[0])
    return int(round(width)), int(round(height))


# ---------------------------------------------------------------- the animated-badge slot

GLYPHS_5X7 = {
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "E": ["11111", "10000", "11110", "10000", "10000", "10000", "11111"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
}


def new_badge(path, width=48, height=20):
    """"NEW" in white on green: a two-colour GIF (the one picture the catalogue names as GIF)."""
    pixels = [[0] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            corner = min(x, width - 1 - x) < 3 and min(y, height - 1 - y) < 3 and \
                (min(x, width - 1 - x) - 3) ** 2 + (min(y, height - 1 - y) - 3) ** 2 > 9
            pixels[y][x] = 2 if corner else 0
    left = (width - (3 * 10 + 2 * 3)) // 2
    for i, letter in enumerate("NEW"):
        for row, bits in enumerate(GLYPHS_5X7[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(2):
                        for dx in range(2):
                            pixels[3 + row * 2 + dy - 1][left + i * 13 + col * 2 + dx] = 1
    flat = [p for row in pixels for p in row]
    # Code size 2 (four colours); a clear code before every second pixel keeps codes 3 bits wide.
    codes = []
    for i, p in enumerate(flat):
        if i % 2 == 0:
            codes.append(4)
        codes.append(p)
    codes.append(5)
    bits, nbits, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 3
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        part = out[i:i + 255]
        blocks += bytes([len(part)]) + part
    palette = bytes.fromhex("009967") + bytes.fromhex("FFFFFF") + bytes.fromhex("FFFFFF") + bytes.fromhex("000000")
    transparency = b"!\xf9\x04\x01\x00\x00\x02\x00"  # colour 2 is transparent (the rounded corners)
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + palette + transparency
    data += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([2]) + bytes(blocks) + b"\x00;"
    path.write_bytes(data)


def main():
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert is missing: apt-get install librsvg2-bin")
    for folder, name, document in pictures():
        source = folder / f"{name}.svg"
        source.write_text(document)
        rasterise(source, folder, name, *size_of(document))
    new_badge(ROOT / "new.gif")


if __name__ == "__main__":
    main()
