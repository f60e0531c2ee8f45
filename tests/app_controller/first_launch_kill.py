#!/usr/bin/env python3
"""A first launch killed at any moment leaves either no saved game or a whole one.

Launches the built game on a fresh save folder, again and again, and kills it (SIGKILL) at a random
moment of its first 80 ms; then reads the store the launch left. A store that says it exists
("isExist") but lacks any key the first launch writes is half-written: the next launch would show the
wrong coins. The kill moments come from a fixed seed, so a failure repeats.

    first_launch_kill.py BRAKKMARCH WORK_DIR [--tries 200] [--within-ms 80] [--seed 1]

Prints how the tries ended (no save, a whole save, half-written) and exits 1 when any was half-written,
77 (a skip) when no launch got as far as writing its save in the time, unless a launch left to finish
writes no whole save either (1: the game saves nothing, which is no matter of time).
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

FIRST_LAUNCH_KEYS = ["isExist", "day", "isObtain", "Money", "Highest", "fire", "shield", "blackHole",
                     "Buff0", "Buff1", "Buff2", "Buff3", "GestureLibrarySize"]


def stored_keys(save_dir):
    """The keys the store holds; an empty set when the launch made no store at all."""
    path = os.path.join(save_dir, "UserDefault.sqlite")
    if not os.path.exists(path):
        return set()
    # A copy, so that reading it (and SQLite's recovery of its log) never touches the folder under test.
    copy = save_dir + "-read"
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(save_dir, copy)
    try:
        with sqlite3.connect(os.path.join(copy, "UserDefault.sqlite")) as db:
            try:
                return {row[0] for row in db.execute("SELECT key FROM data WHERE value IS NOT NULL")}
            except sqlite3.OperationalError:  # killed before its table was made
                return set()
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def first_launch_saves_whole(program, work):
    """Whether a first launch that nobody kills leaves the whole save."""
    save_dir = os.path.join(work, "unkilled")
    shutil.rmtree(save_dir, ignore_errors=True)
    os.makedirs(save_dir)
    try:
        finished = subprocess.run([program, "--headless", "--frames", "1", "--save-dir", save_dir],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60).returncode == 0
    except subprocess.TimeoutExpired:
        finished = False
    whole = finished and all(key in stored_keys(save_dir) for key in FIRST_LAUNCH_KEYS)
    shutil.rmtree(work, ignore_errors=True)
    return whole


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("work")
    parser.add_argument("--tries", type=int, default=200)
    parser.add_argument("--within-ms", type=float, default=80.0)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    if not os.access(options.program, os.X_OK):
        print("first_launch_kill: no game at %s" % options.program, file=sys.stderr)
        return 1

    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    draw = random.Random(options.seed)
    counts = {"no save": 0, "whole": 0, "half-written": 0, "ended by itself": 0}
    for attempt in range(options.tries):
        save_dir = os.path.join(options.work, "save")
        shutil.rmtree(save_dir, ignore_errors=True)
        os.makedirs(save_dir)
        delay = draw.uniform(0.0, options.within_ms / 1000.0)
        # Under --remote the game waits for commands that never come: it is alive until the kill.
        game = subprocess.Popen([options.program, "--headless", "--remote", "--save-dir", save_dir],
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        game.send_signal(signal.SIGKILL)
        game.stdin.close()
        if game.wait() != -signal.SIGKILL:
            counts["ended by itself"] += 1
        keys = stored_keys(save_dir)
        if "isExist" not in keys:
            counts["no save"] += 1
        elif all(key in keys for key in FIRST_LAUNCH_KEYS):
            counts["whole"] += 1
        else:
            counts["half-written"] += 1
            missing = [key for key in FIRST_LAUNCH_KEYS if key not in keys]
            print("try %d, killed after %.1f ms: half-written, lacks %s" % (attempt, delay * 1000, ", ".join(missing)))
    shutil.rmtree(options.work, ignore_errors=True)
    print("first_launch_kill: %d launches killed within %g ms: %s" % (
        options.tries, options.within_ms, ", ".join("%s %d" % item for item in counts.items())))
    if counts["ended by itself"]:
        print("first_launch_kill: a launch ended before it was killed; the probe did not probe", file=sys.stderr)
        return 1
    if counts["whole"] == 0:
        # Too slow to reach its save in the time, or a game that writes none at all: one launch left
        # alone tells which, so that only the first is a skip.
        if not first_launch_saves_whole(options.program, options.work):
            print("first_launch_kill: a first launch left to finish writes no whole save", file=sys.stderr)
            return 1
        print("first_launch_kill: skipped: no launch got as far as its save within %g ms" % options.within_ms)
        return 77
    return 1 if counts["half-written"] else 0


if __name__ == "__main__":
    sys.exit(main())
