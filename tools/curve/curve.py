#!/usr/bin/env python3
"""The measured difficulty curve of the packaged tuning.

Plays the autoplay player at each skill over a row of seeds, each from a fresh save folder, one
play-through each (docs/tuning.md, "The measured curve", says exactly what is measured), then writes
the figures into docs/tuning.md between its curve markers and draws docs/images/difficulty-curve.png
with brakkmarch-curve-plot. Python's standard library only; the game runs as separate processes, at
most six at a time.

    tools/curve/curve.py                       # release build, 20 seeds, docs and plot remade
    tools/curve/curve.py --data /tmp/tables --no-docs   # try other tables, print the figures only
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKILLS = ("novice", "good", "perfect")
MAX_JOBS = 6  # the machine is shared
BEGIN = "<!-- curve:begin (tools/curve/curve.py writes this part; edits here are lost) -->"
END = "<!-- curve:end -->"
# What reached the ground, by the game's sprite kinds.
KINDS = {0: "thin orc", 1: "warlock", 2: "fat orc", 3: "magic bottle", 4: "magic ball", 5: "helicopter",
         6: "bomb", 7: "airship", 8: "frog"}
KILL_ROWS = ("thinOrc", "fatOrc", "warlock", "bomb", "airship")
# The targets of the packaged tuning, on the run to the first defeat.
NOVICE_REACHES = 3
GOOD_CLEARS = 12
TABLE_STAGES = 15  # the stage table's records; later stages repeat the last one


def play(binary, skill, seed, data_dir):
    """One measured play-through: a first launch from an empty save folder. Returns its summary."""
    save_dir = tempfile.mkdtemp(prefix="brakkmarch-curve-")
    try:
        summary_path = os.path.join(save_dir, "summary.json")
        command = [binary, "--headless", "--autoplay", "--skill", skill, "--seed", str(seed),
                   "--save-dir", os.path.join(save_dir, "save"), "--summary", summary_path]
        if data_dir:
            command += ["--data", data_dir]
        os.makedirs(os.path.join(save_dir, "save"))
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"{skill} seed {seed}: brakkmarch exited with {done.returncode}: {done.stderr.strip()[-400:]}")
        with open(summary_path, encoding="utf-8") as summary:
            return json.load(summary)
    finally:
        shutil.rmtree(save_dir, ignore_errors=True)


def measure(summary):
    """The figures of one play-through that the curve uses."""
    defeats = summary["defeatsAt"]
    first = defeats[0] if defeats else None
    first_run = []  # the stage log of the play-through's first run (a revive goes on in the same run)
    for tally in summary["stages"]:
        if first_run and tally["stage"] <= first_run[-1]["stage"]:
            break
        first_run.append(tally)
    return {
        "reachedBeforeDefeat": first["stage"] if first else summary["stageReached"],
        "clearedBeforeDefeat": first["stage"] - 1 if first else summary["stagesCleared"],
        "firstDefeat": first,
        "cleared": summary["stagesCleared"],
        "reached": summary["stageReached"],
        "defeats": summary["defeats"],
        "revives": summary["revives"],
        "hourPlayedOut": summary["runsBanked"] == 0,
        "coinsByStage": {tally["stage"]: tally["coins"] for tally in first_run},
    }


def run_all(binary, seeds, jobs, data_dir):
    results = {skill: [None] * len(seeds) for skill in SKILLS}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(play, binary, skill, seed, data_dir): (skill, i)
                   for skill in SKILLS for i, seed in enumerate(seeds)}
        for future in concurrent.futures.as_completed(futures):
            skill, i = futures[future]
            results[skill][i] = measure(future.result())
    return results


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def targets(results):
    """Each target with the seeds that meet it, and whether most (or, for the perfect player, all) do."""
    seeds = len(results["novice"])
    novice = sum(r["reachedBeforeDefeat"] >= NOVICE_REACHES for r in results["novice"])
    good = sum(r["clearedBeforeDefeat"] >= GOOD_CLEARS for r in results["good"])
    perfect = sum(r["defeats"] == 0 for r in results["perfect"])
    return [
        (f"a novice reaches stage {NOVICE_REACHES}", novice, novice * 2 > seeds),
        (f"a good player clears {GOOD_CLEARS} stages", good, good * 2 > seeds),
        ("a perfect player never loses", perfect, perfect == seeds),
    ]


def where_defeated(rows):
    """First defeats as 'stage n: kind ×k' in stage order."""
    sites = {}
    for r in rows:
        if r["firstDefeat"]:
            key = (r["firstDefeat"]["stage"], KINDS.get(r["firstDefeat"]["kind"], "object"))
            sites[key] = sites.get(key, 0) + 1
    if not sites:
        return "never"
    return ", ".join(f"{stage}: {kind}" + (f" ×{count}" if count > 1 else "") for (stage, kind), count in sorted(sites.items()))


def mean_coins(rows, stage):
    earned = [r["coinsByStage"][stage] for r in rows if stage in r["coinsByStage"]]
    return (round(sum(earned) / len(earned)), len(earned)) if earned else None


def markdown(results, seeds):
    lines = [BEGIN, "", f"Measured over seeds {seeds[0]} to {seeds[-1]} ({len(seeds)} seeds per skill).", ""]
    lines += ["| target | seeds that meet it | met |", "|---|---|---|"]
    for text, count, met in targets(results):
        lines.append(f"| {text} | {count} of {len(seeds)} | {'yes' if met else 'no'} |")
    lines += ["", "Stage reached before the first defeat, seed by seed (a perfect player's figure ends with the hour "
              "when it never loses), and the play-through with revives:", "",
              "| skill | stage reached before the first defeat, per seed | median | stages cleared with revives (median) "
              "| defeats (median) | revives (median) | hour played out |",
              "|---|---|---|---|---|---|---|"]
    for skill in SKILLS:
        rows = results[skill]
        per_seed = " ".join(str(r["reachedBeforeDefeat"]) for r in rows)
        lines.append(f"| {skill} | {per_seed} | {median([r['reachedBeforeDefeat'] for r in rows])} "
                     f"| {median([r['cleared'] for r in rows])} | {median([r['defeats'] for r in rows])} "
                     f"| {median([r['revives'] for r in rows])} | {sum(r['hourPlayedOut'] for r in rows)} of {len(rows)} |")
    lines += ["", "Where the first defeat happened (stage: what reached the ground, and on how many seeds):", "",
              "| skill | first defeats |", "|---|---|"]
    for skill in SKILLS:
        lines.append(f"| {skill} | {where_defeated(results[skill])} |")
    lines += ["", f"Coins earned per stage of the first run (the mean over the seeds that played the stage; in "
              f"brackets how many did), stages 1 to {TABLE_STAGES}:", "",
              "| stage | " + " | ".join(SKILLS) + " |", "|---|" + "---|" * len(SKILLS)]
    for stage in range(1, TABLE_STAGES + 1):
        cells = []
        for skill in SKILLS:
            coins = mean_coins(results[skill], stage)
            cells.append(f"{coins[0]} ({coins[1]})" if coins else "-")
        lines.append(f"| {stage} | " + " | ".join(cells) + " |")
    lines += ["", "![The measured difficulty curve](images/difficulty-curve.png)", "", END]
    return "\n".join(lines)


def write_docs(path, text):
    with open(path, encoding="utf-8") as page:
        whole = page.read()
    begin = whole.find(BEGIN)
    end = whole.find(END)
    if begin < 0 or end < begin:
        raise RuntimeError(f"{path}: the curve markers are missing; add the line {BEGIN} and the line {END}")
    with open(path, "w", encoding="utf-8") as page:
        page.write(whole[:begin] + text + whole[end + len(END):])


def plot_input(results):
    """What brakkmarch-curve-plot draws, per skill: seeds playing on at each stage, first defeats and coins."""
    last = max(max(r["reached"], r["reachedBeforeDefeat"]) for rows in results.values() for r in rows)
    skills = []

    # A seed still playing when the hour ends was not beaten: it counts as clearing every stage.
    def cleared(r, n, before_defeat):
        if r["hourPlayedOut"] and (not before_defeat or r["firstDefeat"] is None):
            return True
        return (r["clearedBeforeDefeat"] if before_defeat else r["cleared"]) >= n

    for skill in SKILLS:
        rows = results[skill]
        skills.append({
            "name": skill,
            "clearedBeforeDefeat": [sum(cleared(r, n, True) for r in rows) for n in range(1, last + 1)],
            "clearedWithRevives": [sum(cleared(r, n, False) for r in rows) for n in range(1, last + 1)],
            "firstDefeats": [sum(bool(r["firstDefeat"]) and r["firstDefeat"]["stage"] == n for r in rows)
                             for n in range(1, last + 1)],
            "coins": [(mean_coins(rows, n) or (0, 0))[0] for n in range(1, TABLE_STAGES + 1)],
        })
    return {"seeds": len(results["novice"]), "stages": last, "tableStages": TABLE_STAGES, "skills": skills}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--brakkmarch", default=os.path.join(ROOT, "build/release/proj.linux/brakkmarch"))
    parser.add_argument("--plotter", default=os.path.join(ROOT, "build/release/tools/curve/brakkmarch-curve-plot"))
    parser.add_argument("--seeds", type=int, default=20, help="seeds 1 to N (default 20)")
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help=f"processes at a time (at most {MAX_JOBS})")
    parser.add_argument("--data", help="play with the stage1/2/3.ybd of this folder instead of the packaged ones")
    parser.add_argument("--docs", default=os.path.join(ROOT, "docs/tuning.md"))
    parser.add_argument("--plot", default=os.path.join(ROOT, "docs/images/difficulty-curve.png"))
    parser.add_argument("--no-docs", action="store_true", help="print the figures; leave the docs and the plot")
    parser.add_argument("--json", help="also write every seed's figures to this file")
    options = parser.parse_args()
    if options.seeds < 1 or not 1 <= options.jobs <= MAX_JOBS:
        parser.error(f"--seeds needs at least 1 and --jobs 1 to {MAX_JOBS}")
    for tool in [options.brakkmarch] + ([] if options.no_docs else [options.plotter]):
        if not os.access(tool, os.X_OK):
            parser.error(f"{tool} is not built: cmake --preset release && cmake --build --preset release")

    seeds = list(range(1, options.seeds + 1))
    results = run_all(options.brakkmarch, seeds, options.jobs, options.data)
    text = markdown(results, seeds)
    print(text)
    if options.json:
        with open(options.json, "w", encoding="utf-8") as out:
            json.dump(results, out, indent=1, sort_keys=True)
    if options.no_docs:
        return 0
    write_docs(options.docs, text)
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False, encoding="utf-8") as data:
        json.dump(plot_input(results), data)
    try:
        subprocess.run([options.plotter, data.name, options.plot], check=True)
    finally:
        os.unlink(data.name)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RuntimeError as failure:
        print(f"curve: {failure}", file=sys.stderr)
        sys.exit(1)
