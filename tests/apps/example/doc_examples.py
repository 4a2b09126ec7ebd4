#!/usr/bin/env python3
"""doc_examples.py SOURCE LUDO: the examples of the README and of docs/protocol.md are those that run.

A cpp or cmake block is a piece of apps/example/main.cpp or CMakeLists.txt: its lines, less their indentation,
come in the same order in the file, which may have more between them. A console block is run: each "$ " line
with ./run standing for LUDO, and its standard output must be the lines that follow it.
"""

import pathlib
import re
import subprocess
import sys
import tempfile

source = pathlib.Path(sys.argv[1])
ludo = sys.argv[2]
documents = [source / "README.md", source / "docs/protocol.md"]
pieces = {"cpp": source / "apps/example/main.cpp", "cmake": source / "apps/example/CMakeLists.txt"}
faults = []


def lines(text):
    return [line.strip() for line in text.splitlines() if line.strip()]


def check_piece(where, block, whole):
    rest = iter(lines(whole))
    for line in lines(block):
        if not any(line == candidate for candidate in rest):
            faults.append(f"{where}: not in the example, or not in its order: {line}")
            return


def check_console(where, block, folder):
    commands = re.split(r"^\$ ", block, flags=re.MULTILINE)[1:]
    for command in commands:
        command, _, expected = command.partition("\n")
        run = subprocess.run(command.replace("./run", ludo), shell=True, cwd=folder, capture_output=True,
                             text=True, timeout=120, check=False)
        if lines(run.stdout) != lines(expected):
            faults.append(f"{where}: {command} printed\n{run.stdout}instead of\n{expected}")


with tempfile.TemporaryDirectory() as folder:
    for document in documents:
        text = document.read_text()
        for match in re.finditer(r"^```(\w+)\n(.*?)^```", text, flags=re.MULTILINE | re.DOTALL):
            kind, block = match.groups()
            where = f"{document.name}:{text.count(chr(10), 0, match.start()) + 1}"
            if kind in pieces:
                check_piece(where, block, pieces[kind].read_text())
            elif kind == "console":
                check_console(where, block, folder)

print("\n".join(faults) or "every example is the example host's or prints what it shows")
sys.exit(1 if faults else 0)
