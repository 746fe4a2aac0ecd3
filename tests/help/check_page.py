#!/usr/bin/python3
"""Checks that the help page stands on its own and can be read by everyone: UTF-8 with its charset
declared, lang="ru", no script, nothing loaded from another file or host (every href an anchor
of the page itself, no src and no url() or @import in its styles), headings in an order a screen
reader can walk, formulas in MathML, and styles for a narrow window and for A4 paper.

check_page.py PAGE
"""
import re
import sys
from html.parser import HTMLParser

# Attributes that make a browser fetch or navigate to what they name.
FETCHING = {"src", "srcset", "data", "poster", "action", "formaction", "background", "cite",
            "longdesc", "manifest", "ping", "codebase", "archive", "classid", "usemap",
            "xlink:href", "imagesrcset", "lowsrc", "dynsrc", "profile", "itemtype"}
# Elements that exist to bring in another resource or run code.
FOREIGN = {"script", "link", "iframe", "frame", "frameset", "object", "embed", "img", "picture",
           "source", "video", "audio", "track", "base", "applet", "portal", "image", "use",
           "noscript"}


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.problems = []
        self.ids = set()
        self.anchors = []
        self.headings = []
        self.heading = None
        self.styles = []
        self.in_style = False
        self.lang = None
        self.charset = False
        self.viewport = False
        self.math = 0

    def problem(self, text):
        self.problems.append(f"line {self.getpos()[0]}: {text}")

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            if attributes["id"] in self.ids:
                self.problem(f"the id {attributes['id']} is used twice")
            self.ids.add(attributes["id"])
        if tag == "html":
            self.lang = attributes.get("lang")
        if tag == "meta" and (attributes.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "meta" and attributes.get("name") == "viewport":
            self.viewport = True
        if tag == "meta" and (attributes.get("http-equiv") or "").lower() == "refresh":
            self.problem("a meta refresh")
        if tag in FOREIGN:
            self.problem(f"a <{tag}> element")
        if tag == "math":
            self.math += 1
        for name, value in attrs:
            if name in FETCHING:
                self.problem(f"<{tag} {name}=\"{value}\"> names another resource")
            if name.startswith("on"):
                self.problem(f"<{tag} {name}> is a script")
            if name == "href":
                if not (value or "").startswith("#") or len(value) < 2:
                    self.problem(f"<{tag} href=\"{value}\"> leads out of the page")
                else:
                    self.anchors.append((value[1:], self.getpos()[0]))
            if name == "style":
                self.styles.append(value or "")
        if re.fullmatch(r"h[1-6]", tag):
            self.heading = [int(tag[1]), "", self.getpos()[0]]
        if tag == "style":
            self.in_style = True

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if self.heading and tag == f"h{self.heading[0]}":
            self.headings.append(tuple(self.heading))
            self.heading = None
        if tag == "style":
            self.in_style = False

    def handle_data(self, data):
        if self.heading:
            self.heading[1] += data
        if self.in_style:
            self.styles.append(data)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    raw = open(sys.argv[1], "rb").read()
    problems = []
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        print(f"FAIL: not UTF-8: {error}")
        return 1
    if not text.lstrip("\ufeff").lower().startswith("<!doctype html>"):
        problems.append("the page does not start with <!DOCTYPE html>")
    page = Page()
    page.feed(text)
    page.close()
    problems += page.problems
    if page.lang != "ru":
        problems.append(f"<html lang> is {page.lang!r}, not 'ru'")
    if not page.charset or raw.find(b'<meta charset="utf-8">') > 1024:
        problems.append("no <meta charset=\"utf-8\"> in the first 1024 bytes")
    if not page.viewport:
        problems.append("no viewport meta: a phone would show the page shrunk")
    for target, line in page.anchors:
        if target not in page.ids:
            problems.append(f"line {line}: the anchor #{target} names no element of the page")
    css = "\n".join(page.styles)
    for pattern, what in ((r"url\s*\(", "url()"), (r"@import", "@import"),
                          (r"image-set\s*\(", "image-set()"), (r"@font-face", "@font-face")):
        if re.search(pattern, css, re.I):
            problems.append(f"the styles use {what}, which loads another resource")
    if not re.search(r"@page\s*\{[^}]*size:\s*A4", css):
        problems.append("no @page rule with size: A4")
    if "@media print" not in css:
        problems.append("no print styles (@media print)")
    if not re.search(r"@media\s*\(max-width", css):
        problems.append("no styles for a narrow window (@media (max-width ...))")
    if page.math == 0:
        problems.append("no MathML formula")

    # One h1 first; each heading at most one level below the one before it; none empty.
    if not page.headings or page.headings[0][0] != 1:
        problems.append("the first heading is not an h1")
    if sum(1 for level, _, _ in page.headings if level == 1) != 1:
        problems.append("not exactly one h1")
    for (before, _, _), (level, title, line) in zip(page.headings, page.headings[1:]):
        if level > before + 1:
            problems.append(f"line {line}: h{level} «{title.strip()}» follows an h{before}")
    for level, title, line in page.headings:
        if not title.strip():
            problems.append(f"line {line}: an empty h{level}")

    for problem in problems:
        print("FAIL: " + problem)
    print(f"{len(page.headings)} headings, {page.math} formulas, {len(page.anchors)} anchors; "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
