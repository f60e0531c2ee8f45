#!/usr/bin/env python3
"""tools/curve/curve.py without the game: what it reads from a run summary, how it rewrites the tuning
page between its markers, and that brakkmarch-curve-plot (the first argument) draws what it is handed
and refuses what it cannot read."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "curve"))
import curve  # noqa: E402  (found through the path above)
PLOTTER = sys.argv.pop(1) if len(sys.argv) > 1 else None


def summary(defeats, stages, cleared, reached, banked=1):
    log = [{"stage": s, "coins": c, "kills": {}} for s, c in stages]
    return {"defeatsAt": [{"stage": s, "kind": k} for s, k in defeats], "defeats": len(defeats), "stages": log,
            "stagesCleared": cleared, "stageReached": reached, "revives": max(len(defeats) - 1, 0), "runsBanked": banked}


class MeasureTest(unittest.TestCase):
    def test_the_first_defeat_and_the_first_runs_coins(self):
        cases = [
            # defeats, stage log, cleared, reached, banked -> reached and cleared before the first defeat
            ([(4, 1), (6, 0)], [(1, 10), (2, 20), (3, 30), (4, 5), (5, 6), (6, 1), (1, 99)], 5, 6, 1, 4, 3),
            ([], [(s, s) for s in range(1, 44)], 42, 43, 0, 43, 42),  # the hour ran out, never beaten
            ([(1, 2)], [(1, 0)], 0, 1, 1, 1, 0),
        ]
        for defeats, stages, cleared, reached, banked, reached_before, cleared_before in cases:
            with self.subTest(defeats=defeats):
                m = curve.measure(summary(defeats, stages, cleared, reached, banked))
                self.assertEqual(m["reachedBeforeDefeat"], reached_before)
                self.assertEqual(m["clearedBeforeDefeat"], cleared_before)
                self.assertEqual(m["hourPlayedOut"], banked == 0)
        # The second run's stage 1 is not the first run's.
        first = curve.measure(summary(*cases[0][:4]))
        self.assertEqual(first["coinsByStage"], {1: 10, 2: 20, 3: 30, 4: 5, 5: 6, 6: 1})


class DocsTest(unittest.TestCase):
    def test_the_figures_replace_only_what_lies_between_the_markers(self):
        with tempfile.TemporaryDirectory() as folder:
            page = os.path.join(folder, "tuning.md")
            with open(page, "w", encoding="utf-8") as out:
                out.write(f"before\n{curve.BEGIN}\nold figures\n{curve.END}\nafter\n")
            curve.write_docs(page, f"{curve.BEGIN}\nnew\n{curve.END}")
            curve.write_docs(page, f"{curve.BEGIN}\nnewer\n{curve.END}")
            with open(page, encoding="utf-8") as text:
                self.assertEqual(text.read(), f"before\n{curve.BEGIN}\nnewer\n{curve.END}\nafter\n")
            with open(page, "w", encoding="utf-8") as out:
                out.write("a page without the markers\n")
            with self.assertRaises(RuntimeError):
                curve.write_docs(page, "figures")
            with open(page, encoding="utf-8") as text:
                self.assertEqual(text.read(), "a page without the markers\n", "a page without markers is left whole")


@unittest.skipUnless(PLOTTER, "needs the path of brakkmarch-curve-plot")
class PlotTest(unittest.TestCase):
    def results(self):
        novice = curve.measure(summary([(4, 0)], [(1, 16), (2, 20), (3, 60), (4, 9)], 3, 4))
        good = curve.measure(summary([(15, 1)], [(s, 10 * s) for s in range(1, 17)], 16, 17))
        perfect = curve.measure(summary([], [(s, 12 * s) for s in range(1, 43)], 41, 42, banked=0))
        return {"novice": [novice, novice], "good": [good, good], "perfect": [perfect, perfect]}

    def test_a_picture_is_drawn_and_a_seed_that_plays_the_hour_out_is_never_beaten(self):
        data = curve.plot_input(self.results())
        self.assertEqual(data["stages"], 42)
        self.assertEqual(data["skills"][2]["clearedBeforeDefeat"], [2] * 42)
        self.assertEqual(data["skills"][0]["clearedBeforeDefeat"][:4], [2, 2, 2, 0])
        self.assertEqual(data["skills"][1]["firstDefeats"][14], 2)
        with tempfile.TemporaryDirectory() as folder:
            given, picture = os.path.join(folder, "in.json"), os.path.join(folder, "out.png")
            with open(given, "w", encoding="utf-8") as out:
                json.dump(data, out)
            subprocess.run([PLOTTER, given, picture], check=True)
            with open(picture, "rb") as png:
                self.assertEqual(png.read(8), b"\x89PNG\r\n\x1a\n")
            with open(given, "w", encoding="utf-8") as out:
                json.dump({"seeds": 2}, out)
            refused = subprocess.run([PLOTTER, given, picture], capture_output=True, text=True, check=False)
            self.assertEqual(refused.returncode, 1)
            self.assertIn("brakkmarch-curve-plot:", refused.stderr)


if __name__ == "__main__":
    unittest.main()
