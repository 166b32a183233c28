"""bench/report.py: how benchmark names split into work and runner, which
figure stands for a runner, and the ratio of each peer to velk.

    python3 report_test.py BENCH_DIR
"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import report  # noqa: E402


def aggregate(run_name, name, real_time, unit="ns", **extra):
    entry = {"name": "%s_%s" % (run_name, name), "run_name": run_name, "run_type": "aggregate",
             "aggregate_name": name, "real_time": real_time, "time_unit": unit}
    entry.update(extra)
    return entry


def iteration(run_name, real_time, unit="ns"):
    return {"name": run_name, "run_name": run_name, "run_type": "iteration",
            "real_time": real_time, "time_unit": unit}


class SplitNameTest(unittest.TestCase):
    CASES = [
        ("lemma_lookup_dog/velk", ("lemma_lookup_dog", "velk")),
        ("lemma_lookup_dog/princeton/repeats:9", ("lemma_lookup_dog", "princeton")),
        ("distances_hyp_from0/bfs/min_time:0.050/repeats:5", ("distances_hyp_from0", "bfs")),
        ("paths_hyp_100/velk/iterations:1/real_time", ("paths_hyp_100", "velk")),
        ("group/sub/velk", ("group/sub", "velk")),
        # Not a runner: a name without one, and argument values.
        ("VelkLookupDog", ("VelkLookupDog", report.UNNAMED)),
        ("VelkDistances/every_code:1", ("VelkDistances/every_code:1", report.UNNAMED)),
        ("VelkEveryShortestPath/3/repeats:5", ("VelkEveryShortestPath/3", report.UNNAMED)),
    ]

    def test_cases(self):
        for name, expected in self.CASES:
            with self.subTest(name=name):
                self.assertEqual(report.split_name(name), expected)


class CollectMediansTest(unittest.TestCase):
    def test_the_median_aggregate_stands_for_its_runner(self):
        medians = report.collect_medians([
            aggregate("work/velk", "mean", 9.0), aggregate("work/velk", "median", 2.0),
            aggregate("work/velk", "stddev", 5.0)])
        self.assertEqual(medians, {("work", "velk"): (2.0, None)})

    def test_repetitions_without_aggregates_give_their_median(self):
        medians = report.collect_medians(
            [iteration("work/velk", t) for t in (5.0, 1.0, 3.0, 100.0, 2.0)])
        self.assertEqual(medians, {("work", "velk"): (3.0, None)})

    def test_times_are_brought_to_one_unit(self):
        medians = report.collect_medians([
            aggregate("work/velk", "median", 1.5, "ms"), aggregate("work/wn", "median", 2.0, "s"),
            aggregate("work/boost", "median", 7.0, "us")])
        self.assertEqual(medians[("work", "velk")][0], 1.5e6)
        self.assertEqual(medians[("work", "wn")][0], 2e9)
        self.assertEqual(medians[("work", "boost")][0], 7e3)

    def test_peak_memory_is_kept(self):
        medians = report.collect_medians([aggregate("p/wn", "median", 1.0, peak_rss_kib=2048)])
        self.assertEqual(medians[("p", "wn")], (1.0, 2048))


class MakeRowsTest(unittest.TestCase):
    def test_velk_first_then_peers_by_name_each_with_its_ratio(self):
        rows = report.make_rows({("w", "princeton"): (30.0, None), ("w", "boost"): (5.0, None),
                                 ("w", "velk"): (10.0, None)})
        self.assertEqual([(row[0], row[1], row[3]) for row in rows],
                         [("w", "velk", ""), ("", "boost", "0.5"), ("", "princeton", "3")])

    def test_a_work_without_velk_has_no_ratio(self):
        rows = report.make_rows({("paths", "networkx"): (4e9, None)})
        self.assertEqual(rows, [("paths", "networkx", "4 s", "", "")])

    def test_works_keep_the_order_they_came_in(self):
        rows = report.make_rows({("b", "velk"): (1.0, None), ("a", "velk"): (1.0, None)})
        self.assertEqual([row[0] for row in rows], ["b", "a"])


class ReadEntriesTest(unittest.TestCase):
    def test_a_broken_file_or_a_failed_benchmark_is_left_out(self):
        with tempfile.TemporaryDirectory() as folder:
            good = os.path.join(folder, "good.json")
            broken = os.path.join(folder, "broken.json")
            with open(good, "w") as out:
                json.dump({"benchmarks": [
                    aggregate("w/velk", "median", 1.0),
                    dict(aggregate("w/wn", "median", 1.0), error_occurred=True)]}, out)
            with open(broken, "w") as out:
                out.write('{"benchmarks": [')
            entries = report.read_entries([good, broken, os.path.join(folder, "missing.json")])
        self.assertEqual([entry["run_name"] for entry in entries], ["w/velk"])


if __name__ == "__main__":
    unittest.main()
