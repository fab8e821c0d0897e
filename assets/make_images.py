#!/usr/bin/env python3
"""Draws the app's image assets: simple flat shapes in the edition's colours.

Run from anywhere: python3 assets/make_images.py. It rewrites every file it knows; the files are
committed so that a build needs no Python.
"""
import os
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent / "images"
EDITION = ROOT / "flavors" / "brightfen"

GREEN = (0x00, 0x99, 0x67)
DARK = (0x0D, 0x63, 0x45)
DEEP = (0x0D, 0x16, 0x1A)
WHITE = (0xFF, 0xFF, 0xFF)
GREY = (0x60, 0x60, 0x60)

COMMON = """drawer_home drawer_my_zone drawer_my_purchases drawer_setting drawer_rate drawer_share
drawer_logout add_doubt attachment send add_discussion quiz_overview done chat_send delete pause share
redirect counselling_content course_plan_unchek course_plan_chek refer_earn result_accuracy
result_unattempted_ques result_incorrect_ques result_correct_ques result_percentile result_rank
result_score time calender audio_content daily_quiz_content upcomming_live_video groups
view_pdf_dialog view_pdf_two view_pdf_one close folder_pdf chat_reply test_view_pdf test_marks
test_questions test_minutes content_pdf content_study_material duration folder folder_doc camera
gallery""".split()

EDITION_ICONS = """notification search audio free_class free_folder_courses free_tests featured_videos
quick_links blog current_affairs shorts stock_tracker market_news courses categerised_courses
linked_courses paid_courses timetable tests store external_books notes docs daily_quiz quiz eBooks
folder_filter_one folder_filter_two folder_filter_three folder_filter_four folder_filter_five
folder_filter_six folder_filter_seven folder_filter_eight folder_filter_nine pc3_filter_one
pc3_filter_two pc3_filter_three pc3_filter_four pc3_filter_five pc3_filter_six pc3_filter_seven
pc3_filter_eight pedometer discussion instant_doubts video_shorts syllabus my_courses feed test_pass
main_primary_tile main_secondary_tile job_alert_vacancy job_alert_results job_alert_admit_card
job_alert_combined_tile my_zone workshops counselling live_test saved_question test_maker
category_wise_courses downloads student_progress_report recent_activity tile_icon bottom_nav_home
bottom_nav_courses bottom_nav_live_class bottom_nav_downloads bottom_nav_help backward_arrow""".split()


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def tint(name):
    # A stable hue per icon so that tiles are told apart.
    h = zlib.crc32(name.encode()) % 360
    shade = 0.55 + (h % 40) / 100
    return tuple(min(255, int(c * shade + 40)) for c in GREEN) if h % 2 else tuple(min(255, int(c * shade + 30)) for c in DARK)


def icon(name, size=64):
    colour = tint(name)
    r = size / 2
    def pixel(x, y):
        dx, dy = x + 0.5 - r, y + 0.5 - r
        d = (dx * dx + dy * dy) ** 0.5
        if d > r - 1:
            return (0, 0, 0, 0)
        if abs(dx) < r * 0.32 and abs(dy) < r * 0.32:
            return WHITE + (255,)
        return colour + (255,)
    return pixel


def gradient(width, height, top, bottom, alpha=255):
    def pixel(x, y):
        t = y / max(1, height - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (alpha,)
    return pixel


def logo(size):
    base = icon("logo", size)
    def pixel(x, y):
        c = base(x, y)
        return GREEN + (255,) if c[3] and c[:3] != WHITE else c
    return pixel


def curve(width, height):
    # The white edge that closes the green sign-in header.
    def pixel(x, y):
        t = (x / width - 0.5) * 2
        edge = height * (0.15 + 0.85 * t * t)
        return WHITE + (255,) if y >= edge else (0, 0, 0, 0)
    return pixel


def gif_badge(path, width=48, height=20):
    """A two-colour "new" badge: green with a white bar, as an uncompressed-style LZW GIF."""
    pixels = []
    for y in range(height):
        for x in range(width):
            pixels.append(1 if 6 <= y < 14 and 6 <= x < width - 6 else 0)
    # Code size 2: a clear code before every second pixel keeps every code 3 bits wide.
    codes = []
    for i, p in enumerate(pixels):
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
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0)
    data += bytes(GREEN) + bytes(WHITE)
    data += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([2]) + bytes(blocks) + b"\x00;"
    path.write_bytes(data)


def main():
    for name in COMMON:
        png(ROOT / f"{name}.png", 48, 48, icon(name, 48))
    gif_badge(ROOT / "new.gif")
    for name in EDITION_ICONS:
        png(EDITION / f"{name}.png", 96, 96, icon(name, 96))
    png(EDITION / "app_logo.png", 128, 128, logo(128))
    png(EDITION / "splash_logo.png", 256, 256, logo(256))
    png(EDITION / "login_image.png", 150, 150, logo(150))
    png(EDITION / "toolbar_logo.png", 160, 48, gradient(160, 48, GREEN, DARK))
    png(EDITION / "banner.png", 720, 300, gradient(720, 300, GREEN, DEEP))
    png(EDITION / "login_option_bg.png", 360, 640, gradient(360, 640, DEEP, GREEN))
    png(EDITION / "tile_background.png", 200, 120, gradient(200, 120, GREEN, DARK))
    png(EDITION / "top_curve.png", 360, 60, curve(360, 60))
    png(EDITION / "bottom_widget.png", 360, 120, gradient(360, 120, WHITE, (0xE6, 0xF5, 0xEF)))


if __name__ == "__main__":
    main()
