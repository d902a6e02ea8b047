#!/usr/bin/env python3
"""Fails when a source under src/ includes a header of a subsystem above its own.

The subsystems stand in the order platform < core < presentation < interaction < data < ads <
games, and each includes only its own headers and those below it: nothing outside src/games/
includes a game header, and src/platform/ includes nothing of the project outside itself (system
and library headers are fine). The few calls upward that stay are listed in KEPT, each with the
reason it stays; the README's "Layout" section says the same.
"""
import os
import re
import subprocess
import sys

ORDER = ["platform", "core", "presentation", "interaction", "data", "ads", "games"]
RANK = {name: i for i, name in enumerate(ORDER)}

# (including file, included header): upward includes that stay.
KEPT = {
    # The drag guides hold a handle to the drag item they guide and watch its state, its arrival
    # trigger and its follower every frame.
    ("src/presentation/hint_components.cpp", "interaction/drag_item.h"),
    ("src/presentation/hint_components.cpp", "interaction/drag_with_float_value.h"),
    ("src/presentation/hint_components.cpp", "interaction/follow_mouse.h"),
    ("src/presentation/hint_components.cpp", "interaction/item_action_trigger.h"),
    # The fly-in makes the item it brings in draggable with the drag kit when asked to, and takes
    # the kit off again when the item flies out.
    ("src/presentation/view_users.cpp", "interaction/drag_item.h"),
    ("src/presentation/view_users.cpp", "interaction/drag_item_trigger_1time.h"),
    ("src/presentation/view_users.cpp", "interaction/follow_mouse.h"),
    ("src/presentation/view_users.cpp", "interaction/pointer_down.h"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def subsystem_of_source(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "src" else None


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    os.chdir(root)
    files = subprocess.run(
        ["git", "ls-files", "-z", "--", "src/*.h", "src/*.cpp"],
        check=True, capture_output=True, text=True).stdout.split("\0")
    faults = []
    for path in files:
        own = subsystem_of_source(path)
        if own not in RANK:
            continue
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, header = m.group(1) == '"', m.group(2)
                first = header.split("/")[0] if "/" in header else None
                where = f"{path}:{number}: includes \"{header}\""
                if own == "platform" and quoted and first != "platform":
                    faults.append(f"{where}: the platform includes nothing of the game")
                    continue
                if first not in RANK:
                    # A system or library header.
                    continue
                if first == "games" and own != "games":
                    faults.append(f"{where}: only the games include game headers")
                elif own == "platform" and first != "platform":
                    faults.append(f"{where}: the platform includes nothing of the game")
                elif RANK[first] > RANK[own] and (path, header) not in KEPT:
                    faults.append(f"{where}: {own} calls only downward (declare a hook that "
                                  f"{first} sets)")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
