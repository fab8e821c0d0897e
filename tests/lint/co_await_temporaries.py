#!/usr/bin/env python3
"""Fails when an aggregate is built inside a co_await expression.

g++ 12 destroys an aggregate temporary of a co_await full-expression twice (a designated
initialiser, `Type{...}`, a defaulted aggregate argument, or a lambda whose init-captures own
what they hold), which corrupts the heap at run time. Such values are built as named locals
before the co_await instead.
"""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
FOLDERS = ("app", "engine", "platform", "host", "devserver", "tests")
AGGREGATE = re.compile(r"\{\s*\.[A-Za-z_]|\b[A-Z]\w*(<[^;{}()]*>)?\{")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(\\.|[^"\\\n])*"')
# A lambda's init-capture, `[name = value]` or `[a, &b = value]`: the closure owns the value.
INIT_CAPTURE = re.compile(r"\[(?:[^\[\]]*,)?\s*&?\s*[A-Za-z_]\w*\s*=(?!=)")


def statement_after(text, start):
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                break
        elif c == ";" and depth == 0:
            break
        i += 1
    return text[start:i]


LAMBDA_BODY = re.compile(r"(\)|->\s*[\w:<>]+)\s*(mutable\s*)?\{")


def without_lambda_bodies(statement):
    # A lambda's body is a function of its own: what it builds is no temporary of the co_await.
    while True:
        m = LAMBDA_BODY.search(statement)
        if not m:
            return statement
        start = m.end() - 1
        depth, i = 0, start
        while i < len(statement):
            depth += {"{": 1, "}": -1}.get(statement[i], 0)
            if depth == 0:
                break
            i += 1
        statement = statement[:m.start()] + " " + statement[i + 1:]


def findings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        raw = f.read()
    # Blank out comments and strings but keep line numbers.
    text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), raw)
    text = STRING.sub(lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', text)
    for m in re.finditer(r"(?<!operator )\bco_await\b", text):
        whole = statement_after(text, m.end())
        statement = without_lambda_bodies(whole)
        if AGGREGATE.search(statement) or INIT_CAPTURE.search(statement):
            yield text.count("\n", 0, m.start()) + 1, " ".join(statement.split())[:120]


def main():
    bad = []
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(base, name)
                    bad += [(os.path.relpath(path, ROOT), line, s) for line, s in findings(path)]
    for path, line, statement in bad:
        print(f"{path}:{line}: aggregate built inside co_await: co_await{statement}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
