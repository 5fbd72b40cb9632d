#!/usr/bin/python3
"""Checks every relative link of the manual (README.md, CHANGELOG.md, docs/*.md):
the file or folder it names exists, and a #section names a heading of that
page (as the heading's anchor is made: lower case, punctuation dropped, blanks
as hyphens, a repeated anchor numbered -1, -2 ...). Links to other sites are
not followed. Prints each broken link with its file and line; exit status 1
when there is one.

    check_links.py SOURCE_DIR
"""
import pathlib
import re
import sys

# Pages that other work adds: a link to one of them is accepted while the page
# is missing (and checked like any other once it is there).
PAGES_TO_COME = set()

LINK = re.compile(r"(?<!!)\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")


def prose_lines(text):
    """(line number, line) outside fenced code blocks, inline code removed."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            yield number, re.sub(r"`[^`]*`", "", line)


def anchor(heading):
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = re.sub(r"[^\w\- ]", "", text.lower())
    return text.replace(" ", "-")


def anchors(page):
    found, seen = set(), {}
    fenced = False
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        match = None if fenced else HEADING.match(line)
        if match:
            name = anchor(match.group(2).replace("`", ""))
            count = seen.get(name, 0)
            seen[name] = count + 1
            found.add(name if count == 0 else f"{name}-{count}")
    return found


def broken_links(source, page):
    problems = []
    for number, line in prose_lines(page.read_text(encoding="utf-8")):
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target):
                continue
            path, _, section = target.partition("#")
            linked = (page.parent / path).resolve() if path else page
            where = f"{page.relative_to(source)}:{number}: {target}"
            if not linked.exists():
                relative = linked.relative_to(source) if linked.is_relative_to(source) else linked
                if str(relative) not in PAGES_TO_COME:
                    problems.append(f"{where}: no such file")
                continue
            if section and linked.suffix == ".md" and section not in anchors(linked):
                problems.append(f"{where}: no heading with that anchor")
    return problems


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    pages = [source / "README.md", source / "CHANGELOG.md"] + sorted((source / "docs").glob("*.md"))
    problems = []
    for page in pages:
        problems += broken_links(source, page)
    for problem in problems:
        print(problem)
    print(f"{len(pages)} pages, {len(problems)} broken links")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
