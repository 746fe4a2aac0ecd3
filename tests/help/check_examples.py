#!/usr/bin/python3
"""Recomputes every worked example of the help page with the program's own code and fails on any
number that the page and the program disagree on.

check_examples.py PAGE HELP_VALUES

An example is an element with data-coefficients: the six coefficient texts A..F as typed, with ","
as the decimal separator, separated by spaces. Every element inside it with data-key shows one text
that HELP_VALUES prints for those coefficients (the window's title, root fields and check rows,
the fields as typed, the method's intermediate values); its text must equal the program's exactly.
Every <samp> of an example carries a key, so that no number stands there unchecked, and each
example shows its title and every root and check row that the window fills.
"""
import subprocess
import sys
from html.parser import HTMLParser

# Elements without an end tag: they never hold text.
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr", "mspace", "none", "mprescripts"}


class Example:
    def __init__(self, name, coefficients, line):
        self.name = name
        self.coefficients = coefficients
        self.line = line
        self.shown = []  # (key, text, line)


class PageReader(HTMLParser):
    """Collects the examples and the keyed texts inside them."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.examples = []
        self.errors = []
        self.stack = []  # (tag, example opened here, keyed capture opened here)
        self.example = None
        self.captures = []  # [key, parts, line] of the keyed elements being read

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        line = self.getpos()[0]
        opened_example = False
        if "data-coefficients" in attributes:
            if self.example is not None:
                self.errors.append(f"line {line}: an example inside the example at line "
                                   f"{self.example.line}")
            name = attributes.get("id")
            texts = attributes["data-coefficients"].split()
            if not name:
                self.errors.append(f"line {line}: an example without an id")
            if len(texts) != 6:
                self.errors.append(f"line {line}: example {name} has {len(texts)} coefficient "
                                   "texts, not six")
            self.example = Example(name or f"line{line}", texts, line)
            self.examples.append(self.example)
            opened_example = True
        key = attributes.get("data-key")
        if key is not None and self.example is None:
            self.errors.append(f"line {line}: data-key=\"{key}\" outside every example")
        if tag == "samp" and key is None and self.example is not None:
            self.errors.append(f"line {line}: a <samp> without data-key in example "
                               f"{self.example.name}")
        if tag in VOID:
            return
        captured = key is not None and self.example is not None
        if captured:
            self.captures.append([key, [], line])
        self.stack.append((tag, opened_example, captured))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        while self.stack:
            open_tag, opened_example, captured = self.stack.pop()
            if captured:
                key, parts, line = self.captures.pop()
                text = "".join(parts)
                for outer in self.captures:
                    outer[1].append(text)
                self.example.shown.append((key, text, line))
            if opened_example:
                self.example = None
            if open_tag == tag:
                return
        self.errors.append(f"line {self.getpos()[0]}: </{tag}> closes nothing")

    def handle_data(self, data):
        for capture in self.captures:
            capture[1].append(data)


def program_values(tool, examples):
    """The texts HELP_VALUES prints for each example, by example name and key."""
    lines = "".join(example.name + "\t" + "\t".join(example.coefficients) + "\n"
                    for example in examples)
    result = subprocess.run([tool], input=lines, capture_output=True, text=True, check=True)
    values = {example.name: {} for example in examples}
    for line in result.stdout.split("\n"):
        if not line:
            continue
        name, key, text = line.split("\t", 2)
        values[name][key] = text
    return values


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    page, tool = sys.argv[1], sys.argv[2]
    reader = PageReader()
    with open(page, encoding="utf-8") as source:
        reader.feed(source.read())
    reader.close()
    failures = list(reader.errors)
    if not reader.examples:
        failures.append("the page has no examples")
    names = [example.name for example in reader.examples]
    for name in sorted({n for n in names if names.count(n) > 1}):
        failures.append(f"two examples are named {name}")

    values = program_values(tool, reader.examples)
    compared = 0
    for example in reader.examples:
        computed = values[example.name]
        if "fault" in computed:
            failures.append(f"{example.name}: the program ends with «{computed['fault']}»")
            continue
        shown_keys = set()
        for key, text, line in example.shown:
            shown_keys.add(key)
            if key not in computed:
                failures.append(f"{example.name}, line {line}: the program computes no {key}")
            elif text != computed[key]:
                failures.append(f"{example.name}, line {line}: {key} reads «{text}» on the page, "
                                f"«{computed[key]}» in the program")
            else:
                compared += 1
        # The window's whole result: the title, and every root and check row it fills.
        wanted = ["title"] + [key for key in computed
                              if key.startswith(("root", "check")) and computed[key]]
        for key in wanted:
            if key not in shown_keys:
                failures.append(f"{example.name}: the page does not show {key} "
                                f"«{computed[key]}»")

    for failure in failures:
        print("FAIL: " + failure)
    print(f"{len(reader.examples)} examples, {compared} texts agree with the program, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
