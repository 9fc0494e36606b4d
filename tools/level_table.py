#!/usr/bin/env python3
"""The difficulty table of the levels: how a level plays for players of different skill, and how
many levels each house takes.

The bot (brickrun --autoplay --bot-skill S) plays headless, many games at once across the cores:
- every level alone, from a saved document that starts at that level with an empty house;
- every block of four from its first level, the block looping, until its house is built (or
  --max-levels levels have ended).
Each at every skill, over every seed.  Printed: per level and skill the bricks collected, lost and
brought to the finish (means over the seeds); per house and skill the levels it took; at skill 1
the share of the house's slots that its block's first three and all four levels bring.  Written:
levels.csv, houses.csv, runs.csv (every level end of every run) and, with matplotlib, table.png
in --out.

Usage: tools/level-table [--brickrun PROGRAM] [--content DIR] [--skills 0.25,0.5,0.75,1]
                         [--seeds 1,2,3] [--levels 1,2,...|all|none] [--blocks 1,2,3|all|none]
                         [--max-levels 12] [--jobs N] [--out DIR] [--markdown]
"""
import argparse
import csv
import json
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS_PER_HOUSE = 4
# What a fresh saved document holds, apart from where it starts.
FRESH_GAME = {"Level": 0, "CurrentLevel": 0, "MinLevelOffset": 0, "MaxLevelOffset": 4, "Coins": 0,
              "CurrentHouse": 0, "TutorialShown": False, "House": []}
FRESH_SETTINGS = {"SoundEnabled": True, "VibrationEnabled": True}
SECONDS_PER_LEVEL = 240  # wall-clock seconds a run may take per level before it is given up


def saved_document(level):
    """The preferences file of a game about to play `level` (counted from 0) with an empty
    house: the level's block and its place in it."""
    block_start = level - level % LEVELS_PER_HOUSE
    game = dict(FRESH_GAME, Level=level, CurrentLevel=level - block_start, MinLevelOffset=block_start,
                MaxLevelOffset=block_start + LEVELS_PER_HOUSE)
    data = {"Game": {k: {"value": v} for k, v in game.items()},
            "Settings": {k: {"value": v} for k, v in FRESH_SETTINGS.items()}}
    return json.dumps({"Data": json.dumps(data, separators=(",", ":"))})


def report_lines(path):
    if not path.exists():
        return []
    return [json.loads(text) for text in path.read_text().splitlines() if text.strip()]


def play(args, start_level, skill, seed, levels, until_built):
    """Plays `levels` levels from `start_level` (stopping early once a house is built when
    `until_built`); returns the report's lines."""
    with tempfile.TemporaryDirectory(prefix="level-table-") as scratch:
        scratch = Path(scratch)
        prefs, report = scratch / "prefs.json", scratch / "report.jsonl"
        prefs.write_text(saved_document(start_level))
        command = [str(args.brickrun), "--headless", "--autoplay", "--bot-skill", f"{skill:g}",
                   "--seed", str(seed), "--levels", str(levels), "--content", str(args.content),
                   "--prefs", str(prefs), "--analytics", "none", "--report", str(report)]
        with open(scratch / "output.txt", "w") as output:
            game = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT)
            deadline = time.monotonic() + SECONDS_PER_LEVEL * levels
            while game.poll() is None:
                if until_built and any(line["house_completed"] for line in report_lines(report)):
                    game.terminate()
                elif time.monotonic() > deadline:
                    game.kill()
                time.sleep(0.1)
        lines = report_lines(report)
        if game.returncode != 0 and not (until_built and any(l["house_completed"] for l in lines)):
            text = (scratch / "output.txt").read_text()
            raise SystemExit(f"level-table: {' '.join(command)} failed ({game.returncode}):\n{text[-2000:]}")
        return lines


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def level_jobs(args, pool, levels):
    return {(level, skill, seed): pool.submit(play, args, level, skill, seed, 1, False)
            for level in levels for skill in args.skills for seed in args.seeds}


def block_jobs(args, pool, blocks):
    return {(block, skill, seed): pool.submit(play, args, block * LEVELS_PER_HOUSE, skill, seed,
                                              args.max_levels, True)
            for block in blocks for skill in args.skills for seed in args.seeds}


def level_rows(args, jobs, levels):
    rows = []
    for level in levels:
        for skill in args.skills:
            lines = [jobs[(level, skill, seed)].result()[0] for seed in args.seeds]
            rows.append({"level": level + 1, "house": level // LEVELS_PER_HOUSE + 1, "skill": skill,
                         "seeds": len(lines),
                         "collected": mean([l["bricks_collected"] for l in lines]),
                         "lost": mean([l["bricks_lost"] for l in lines]),
                         "at_finish": mean([l["bricks_at_finish"] for l in lines]),
                         "at_finish_min": min(l["bricks_at_finish"] for l in lines),
                         "slots": lines[0]["slots_total"]})
    return rows


def levels_taken(lines):
    """Level ends up to and including the one that built the house, or None."""
    for i, line in enumerate(lines):
        if line["house_completed"]:
            return i + 1
    return None


def house_rows(args, jobs, blocks, rows_by_level):
    rows = []
    for block in blocks:
        for skill in args.skills:
            runs = [jobs[(block, skill, seed)].result() for seed in args.seeds]
            taken = [levels_taken(lines) for lines in runs]
            built = [t for t in taken if t is not None]
            slots = runs[0][0]["slots_total"] if runs[0] else 0
            row = {"house": block + 1, "skill": skill, "seeds": len(runs), "slots": slots,
                   "levels_mean": mean(built), "levels_min": min(built, default=None),
                   "levels_max": max(built, default=None), "not_built": len(taken) - len(built),
                   "share_first_three": None, "share_four": None}
            # The block's levels played alone: what its first three and all four bring.
            alone = [rows_by_level.get((block * LEVELS_PER_HOUSE + i, skill)) for i in range(4)]
            if slots and all(alone):
                row["share_first_three"] = sum(r["at_finish"] for r in alone[:3]) / slots
                row["share_four"] = sum(r["at_finish"] for r in alone) / slots
            rows.append(row)
    return rows


def run_rows(level_runs, block_runs):
    """Every level end of every run: what the tables are made from."""
    rows = []
    for kind, jobs in (("alone", level_runs), ("block", block_runs)):
        for (start, skill, seed), job in jobs.items():
            start_level = start if kind == "alone" else start * LEVELS_PER_HOUSE
            for i, line in enumerate(job.result()):
                rows.append({"run": kind, "start_level": start_level + 1, "skill": skill, "seed": seed,
                             "played": i + 1, "level": line["build_index"],
                             "collected": line["bricks_collected"], "lost": line["bricks_lost"],
                             "at_finish": line["bricks_at_finish"], "slots_after": line["slots_filled_after"],
                             "slots": line["slots_total"], "house_completed": line["house_completed"]})
    return rows


def number(value, digits=1):
    return "" if value is None else f"{value:.{digits}f}"


def print_tables(level_table, house_table):
    if level_table:
        print(f"{'level':>5} {'house':>5} {'skill':>5} {'collected':>9} {'lost':>6} {'at finish':>9} "
              f"{'(least)':>7} {'slots':>5}")
        for r in level_table:
            print(f"{r['level']:>5} {r['house']:>5} {r['skill']:>5g} {r['collected']:>9.1f} {r['lost']:>6.1f} "
                  f"{r['at_finish']:>9.1f} {r['at_finish_min']:>7} {r['slots']:>5}")
    if house_table:
        print()
        print(f"{'house':>5} {'skill':>5} {'slots':>5} {'levels':>6} {'least':>5} {'most':>5} "
              f"{'unbuilt':>7} {'3 levels':>8} {'4 levels':>8}")
        for r in house_table:
            share3 = "" if r["share_first_three"] is None else f"{100 * r['share_first_three']:.0f} %"
            share4 = "" if r["share_four"] is None else f"{100 * r['share_four']:.0f} %"
            print(f"{r['house']:>5} {r['skill']:>5g} {r['slots']:>5} {number(r['levels_mean']):>6} "
                  f"{r['levels_min'] or '':>5} {r['levels_max'] or '':>5} {r['not_built']:>7} "
                  f"{share3:>8} {share4:>8}")


def print_markdown(level_table, house_table, skills):
    """The tables as the README shows them: bricks at the finish (collected / lost) per level, a
    column per skill; then the levels each house took and, at skill 1, its slot shares."""
    if level_table:
        print("| level | house | " + " | ".join(f"skill {s:g}" for s in skills) + " |")
        print("|---|---|" + "---|" * len(skills))
        for level in sorted({r["level"] for r in level_table}):
            cells = []
            for skill in skills:
                r = next(r for r in level_table if r["level"] == level and r["skill"] == skill)
                cells.append(f"{r['at_finish']:.0f} ({r['collected']:.0f} / {r['lost']:.0f})")
            house = next(r["house"] for r in level_table if r["level"] == level)
            print(f"| {level} | {house} | " + " | ".join(cells) + " |")
    if house_table:
        print()
        print("| house | slots | " + " | ".join(f"skill {s:g}" for s in skills) +
              " | first 3 levels, skill 1 | all 4, skill 1 |")
        print("|---|---|" + "---|" * (len(skills) + 2))
        for house in sorted({r["house"] for r in house_table}):
            rows = [r for r in house_table if r["house"] == house]
            cells = [f"{r['levels_mean']:.1f} ({r['levels_min']}-{r['levels_max']})" for r in rows]
            best = next((r for r in rows if r["skill"] == 1), None)
            shares = ["", ""]
            if best and best["share_first_three"] is not None:
                shares = [f"{100 * best['share_first_three']:.0f} %", f"{100 * best['share_four']:.0f} %"]
            print(f"| {house} | {rows[0]['slots']} | " + " | ".join(cells + shares) + " |")


def write_csv(path, rows):
    if not rows:
        return
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=list(rows[0]))
        writer.writeheader()
        for row in rows:
            writer.writerow({k: (f"{v:.3f}" if isinstance(v, float) else v) for k, v in row.items()})


def write_chart(path, level_table, house_table, skills):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("level-table: no matplotlib (Debian: python3-matplotlib), so no chart", file=sys.stderr)
        return False
    panels = [p for p in (level_table, house_table) if p]
    figure, axes = plt.subplots(1, len(panels), figsize=(5 * len(panels), 3.4), squeeze=False)
    axes = axes[0]
    width = 0.8 / len(skills)
    colours = plt.cm.viridis([i / max(len(skills) - 1, 1) for i in range(len(skills))])
    if level_table:
        ax = axes[0]
        levels = sorted({r["level"] for r in level_table})
        for k, skill in enumerate(skills):
            values = [next(r["at_finish"] for r in level_table if r["level"] == lv and r["skill"] == skill)
                      for lv in levels]
            ax.bar([i + (k - (len(skills) - 1) / 2) * width for i in range(len(levels))], values, width,
                   color=colours[k], label=f"skill {skill:g}")
        ax.set_xticks(range(len(levels)), [str(lv) for lv in levels])
        ax.set_xlabel("level")
        ax.set_ylabel("bricks at the finish")
        ax.legend(fontsize="small")
    if house_table:
        ax = axes[-1]
        houses = sorted({r["house"] for r in house_table})
        for k, skill in enumerate(skills):
            values = [next((r["levels_mean"] for r in house_table if r["house"] == h and r["skill"] == skill), 0)
                      for h in houses]
            ax.bar([i + (k - (len(skills) - 1) / 2) * width for i in range(len(houses))], values, width,
                   color=colours[k], label=f"skill {skill:g}")
        ax.axhline(LEVELS_PER_HOUSE, color="grey", linewidth=0.8, linestyle="--")
        ax.set_xticks(range(len(houses)), [f"house {h}" for h in houses])
        ax.set_ylabel("levels to build")
        ax.legend(fontsize="small")
    figure.tight_layout()
    figure.savefig(path, dpi=80)
    return True


def choice(text, count):
    """'all', 'none' or a comma list of numbers counted from 1, as indices from 0."""
    if text == "all":
        return list(range(count))
    if text == "none":
        return []
    chosen = [int(part) - 1 for part in text.split(",")]
    bad = [c + 1 for c in chosen if not 0 <= c < count]
    if bad:
        raise SystemExit(f"level-table: no such level or block {bad} (there are {count})")
    return chosen


def parse(argv):
    parser = argparse.ArgumentParser(prog="tools/level-table", description=__doc__.split("\n\n")[0])
    parser.add_argument("--brickrun", type=Path, default=ROOT / "build" / "app" / "brickrun")
    parser.add_argument("--content", type=Path, default=ROOT / "content")
    parser.add_argument("--skills", default="0.25,0.5,0.75,1")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--levels", default="all", help="levels played alone, from 1 (all, none or a list)")
    parser.add_argument("--blocks", default="all", help="blocks played through, from 1 (all, none or a list)")
    parser.add_argument("--max-levels", type=int, default=12, help="a block run gives up after this many")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "level-table")
    parser.add_argument("--markdown", action="store_true", help="print the tables as the README shows them")
    args = parser.parse_args(argv)
    args.skills = [float(s) for s in args.skills.split(",")]
    args.seeds = [int(s) for s in args.seeds.split(",")]
    if not args.brickrun.exists():
        raise SystemExit(f"level-table: no program at {args.brickrun} (build it, or say --brickrun)")
    return args


def main(argv):
    args = parse(argv)
    count = len(json.loads((args.content / "build.json").read_text())["scenes"]) - 1
    levels = choice(args.levels, count)
    blocks = choice(args.blocks, count // LEVELS_PER_HOUSE)
    with ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        # Block runs are the longest: they go first, so the pool is not left waiting on them.
        blocks_played = block_jobs(args, pool, blocks)
        levels_played = level_jobs(args, pool, levels)
        level_table = level_rows(args, levels_played, levels)
        by_level = {(r["level"] - 1, r["skill"]): r for r in level_table}
        house_table = house_rows(args, blocks_played, blocks, by_level)
    if args.markdown:
        print_markdown(level_table, house_table, args.skills)
    else:
        print_tables(level_table, house_table)
    args.out.mkdir(parents=True, exist_ok=True)
    write_csv(args.out / "levels.csv", level_table)
    write_csv(args.out / "houses.csv", house_table)
    write_csv(args.out / "runs.csv", run_rows(levels_played, blocks_played))
    written = [args.out / "levels.csv"] if level_table else []
    written += [args.out / "houses.csv"] if house_table else []
    written += [args.out / "runs.csv"]
    if write_chart(args.out / "table.png", level_table, house_table, args.skills):
        written.append(args.out / "table.png")
    print("\nwritten: " + ", ".join(str(p) for p in written))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
