// The graph searches on the full image beside peers over the same graph and
// weights: Boost Graph Library's dijkstra_shortest_paths (boost_dijkstra)
// and, for weights that are all 1, its breadth_first_search (boost_bfs),
// both on a compressed_sparse_row_graph of the followed edges; and, for
// weights that are all 1, two plain breadth-first searches: csr_bfs over a
// compressed sparse row array of the followed edges alone, built before
// anything is timed (the limit: it reads no edge it does not follow), and
// image_bfs over the image's own edge arrays, passing over the codes not
// followed. The reference walks the searches were first written as run
// beside them too.
//
// Benchmarks are named <work>/<who>. The work names its weights (hyp:
// Hypernym and Hyponym at 1; all: every code at 1; rand: every code at a
// random weight from 0 to 9, fixed seed) and its starts (from0: synset 0;
// 100: the nouns (i * 7919 + 13) % 82115 for i = 0 to 99, every one per
// iteration). The path works list every shortest path over hyp for the 100
// noun pairs ((i * 7919 + 13) % 82115, (i * 104729 + 29) % 82115):
// paths_hyp_100 with the distances and depth of each pair, paths_enum_hyp_100
// the listing alone.
//
// Every answer is checked against its peer's before anything is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchRunner.h"
#include "Velk.h"
#include "VelkPrivate.h"

namespace {

using Weights = std::vector<int>;
using Distances = std::vector<int>;

// Synsets 0 to 82114 are WordNet 3.0's nouns.
constexpr int kNounCount = 82115;
// This is both the number of starts in the "100" case and the number of path pairs. The names
// "100", "paths_hyp_100" and "paths_enum_hyp_100" spell it out by hand, so a change here must be
// carried into them.
constexpr int kStartCount = 100;

// Ends the whole program with status 1, so no timings follow a wrong answer. It is called from the
// checks before the run and also from inside timed calls when a search reports failure.
[[noreturn]] void stop(const std::string& why) {
    std::fprintf(stderr, "velk_search_bench: %s\n", why.c_str());
    std::exit(1);
}

// --- Inputs ----------------------------------------------------------------

struct WeightCase {
    const char* name;
    // One weight per relation code, indexed by the code itself. INT_MAX means edges of that code
    // are not followed.
    Weights weights;
    // True when each followed code weighs 1, even if other codes are not followed at all, as in
    // hyp. It also decides whether main registers the depth work.
    bool allOne;  // the plain breadth-first search answers it
};

// The order matters: registerPaths takes the first element as the hyp weights.
std::vector<WeightCase> makeWeightCases() {
    Weights hyp(VELK_RELATION_COUNT, INT_MAX);
    hyp[Hypernym] = 1;
    hyp[Hyponym] = 1;
    std::mt19937 rng(20240611);
    Weights rand(VELK_RELATION_COUNT);
    // The remainder is taken from the raw generator output because the standard fixes the sequence
    // of mt19937, while the results of uniform_int_distribution may differ between standard
    // libraries. Zero is a possible weight, so distinct synsets can lie at distance 0 from each
    // other.
    for (int& weight : rand) weight = static_cast<int>(rng() % 10);
    return {
        {"hyp", hyp, true}, {"all", Weights(VELK_RELATION_COUNT, 1), true}, {"rand", rand, false}};
}

struct StartCase {
    const char* name;
    std::vector<int> starts;
};

// Steps through the nouns by a fixed stride and wraps at kNounCount. With stride 7919 and offset
// 13, i = 10 gives 79203, and i = 11 gives 87122, which wraps to 5007. Neither stride in use
// shares a factor with 82115, so the 100 picks are distinct. The largest product, 99 * 104729,
// fits easily in an int.
std::vector<int> pickNouns(int stride, int offset) {
    std::vector<int> nouns;
    for (int i = 0; i < kStartCount; ++i) nouns.push_back((i * stride + offset) % kNounCount);
    return nouns;
}

std::vector<StartCase> makeStartCases() {
    return {{"from0", {0}}, {"100", pickNouns(7919, 13)}};
}

// Builds for example "distances_hyp_from0"; the callers append the runner, which brings its own
// slash.
std::string nameWork(const char* work, const WeightCase& w, const StartCase& s) {
    return std::string(work) + "_" + w.name + "_" + s.name;
}

// --- Boost Graph Library ---------------------------------------------------

struct EdgeWeight {
    // Stored with each edge of the graph; runBoostDijkstra hands it to the search as the weight
    // map.
    int weight;
};

using BoostGraph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeWeight>;

// The followed edges of the image; the image stores them sorted by source.
BoostGraph buildBoostGraph(const Weights& weights) {
    int synsets = getVelkSynsetCount();
    // The edges of synset s stand at positions starts[s] up to, but not including, starts[s + 1],
    // so the loop also reads one entry past the last synset's own. A synset without edges has two
    // equal entries.
    const uint32_t* starts = getEdgeStartArray(&gImageRoot);
    const uint32_t* targets = getEdgeTargetArray(&gImageRoot);
    const signed char* codes = getSynsetEdgeCodes(&gImageRoot);
    std::vector<std::pair<int, int>> edges;
    std::vector<EdgeWeight> edgeWeights;
    for (int s = 0; s < synsets; ++s) {
        for (uint32_t k = starts[s]; k < starts[s + 1]; ++k) {
            // Edges not followed are dropped while building, so Boost's search spends no time on
            // them, whereas the plain search has to test the code of each edge it meets.
            if (weights[codes[k]] == INT_MAX) continue;
            edges.emplace_back(s, static_cast<int>(targets[k]));
            // Pushed in step with edges: the weight at a position belongs to the edge at the same
            // position.
            edgeWeights.push_back({weights[codes[k]]});
        }
    }
    // The edges_are_sorted constructor relies on ascending sources. The outer loop over s provides
    // that order, and leaving edges out does not disturb it.
    return BoostGraph(boost::edges_are_sorted, edges.begin(), edges.end(), edgeWeights.begin(),
                      synsets);
}

// Writes straight into the caller's vector, which must already hold one element per vertex. Using
// INT_MAX as infinity marks unreached synsets just as the plain search does, so whole vectors can
// be compared with ==.
void runBoostDijkstra(const BoostGraph& graph, int start, Distances& distances) {
    boost::dijkstra_shortest_paths(
        graph, boost::vertex(start, graph),
        boost::weight_map(boost::get(&EdgeWeight::weight, graph))
            .distance_map(boost::make_iterator_property_map(distances.begin(),
                                                            boost::get(boost::vertex_index, graph)))
            .distance_inf(INT_MAX));
}

// Hop counts, as a breadth-first search's tree edges record them.
void runBoostBfs(const BoostGraph& graph, int start, Distances& distances) {
    std::fill(distances.begin(), distances.end(), INT_MAX);
    distances[start] = 0;
    auto distanceMap = boost::make_iterator_property_map(distances.begin(),
                                                         boost::get(boost::vertex_index, graph));
    boost::breadth_first_search(graph, boost::vertex(start, graph),
                                boost::visitor(boost::make_bfs_visitor(
                                    boost::record_distances(distanceMap, boost::on_tree_edge()))));
}

// --- Plain breadth-first searches ------------------------------------------

// The followed edges alone, in the image's order.
struct FollowedCsr {
    std::vector<uint32_t> start;
    std::vector<uint32_t> targets;
};

FollowedCsr buildFollowedCsr(const Weights& weights) {
    int synsets = getVelkSynsetCount();
    const uint32_t* starts = getEdgeStartArray(&gImageRoot);
    const uint32_t* targets = getEdgeTargetArray(&gImageRoot);
    const signed char* codes = getSynsetEdgeCodes(&gImageRoot);
    FollowedCsr csr;
    for (int s = 0; s < synsets; ++s) {
        csr.start.push_back(static_cast<uint32_t>(csr.targets.size()));
        for (uint32_t k = starts[s]; k < starts[s + 1]; ++k) {
            if (weights[codes[k]] != INT_MAX) csr.targets.push_back(targets[k]);
        }
    }
    csr.start.push_back(static_cast<uint32_t>(csr.targets.size()));
    return csr;
}

// Hop counts over edge arrays laid out as the image's, following the edges
// k for which follows(k) holds.
template <class Follows>
void runPlainBfs(const uint32_t* starts, const uint32_t* targets, Follows follows, int start,
                 Distances& distances, std::vector<int>& queue) {
    std::fill(distances.begin(), distances.end(), INT_MAX);
    distances[start] = 0;
    queue[0] = start;
    size_t tail = 1;
    for (size_t head = 0; head < tail; ++head) {
        int s = queue[head];
        for (uint32_t k = starts[s]; k < starts[s + 1]; ++k) {
            if (!follows(k)) continue;
            int t = static_cast<int>(targets[k]);
            if (distances[t] != INT_MAX) continue;
            distances[t] = distances[s] + 1;
            queue[tail++] = t;
        }
    }
}

void runCsrBfs(const FollowedCsr& csr, int start, Distances& distances, std::vector<int>& queue) {
    runPlainBfs(
        csr.start.data(), csr.targets.data(), [](uint32_t) { return true; }, start, distances,
        queue);
}

void runImageBfs(int start, const Weights& weights, Distances& distances, std::vector<int>& queue) {
    const signed char* codes = getSynsetEdgeCodes(&gImageRoot);
    runPlainBfs(
        getEdgeStartArray(&gImageRoot), getEdgeTargetArray(&gImageRoot),
        [&](uint32_t k) { return weights[codes[k]] != INT_MAX; }, start, distances, queue);
}

// --- The distance searches -------------------------------------------------

using DistanceRun = std::function<void(int start, Distances& distances)>;

struct DistanceRuns {
    DistanceRun velk, reference, boostDijkstra, boostBfs, csrBfs, imageBfs;
};

DistanceRuns makeDistanceRuns(const WeightCase& w) {
    auto graph = std::make_shared<BoostGraph>(buildBoostGraph(w.weights));
    auto queue = std::make_shared<std::vector<int>>(getVelkSynsetCount());
    Weights weights = w.weights;
    DistanceRuns runs;
    runs.velk = [weights](int start, Distances& d) {
        if (calcVelkDistances(start, d.data(), weights.data()) != 0)
            stop("calcVelkDistances failed");
    };
    runs.reference = [weights](int start, Distances& d) {
        ReferenceWalk walk = {};
        runReferenceDistances(&walk, start, d.data(), weights.data());
    };
    runs.boostDijkstra = [graph](int start, Distances& d) { runBoostDijkstra(*graph, start, d); };
    if (w.allOne) {
        auto csr = std::make_shared<FollowedCsr>(buildFollowedCsr(weights));
        runs.boostBfs = [graph](int start, Distances& d) { runBoostBfs(*graph, start, d); };
        runs.csrBfs = [csr, queue](int start, Distances& d) { runCsrBfs(*csr, start, d, *queue); };
        runs.imageBfs = [weights, queue](int start, Distances& d) {
            runImageBfs(start, weights, d, *queue);
        };
    }
    return runs;
}

void checkDistances(const std::string& work, const DistanceRuns& runs,
                    const std::vector<int>& starts) {
    Distances velk(getVelkSynsetCount()), peer(velk.size());
    std::pair<const char*, const DistanceRun*> peers[] = {{"Boost's Dijkstra", &runs.boostDijkstra},
                                                          {"Boost's BFS", &runs.boostBfs},
                                                          {"the CSR BFS", &runs.csrBfs},
                                                          {"the image BFS", &runs.imageBfs}};
    for (int start : starts) {
        runs.velk(start, velk);
        for (const auto& [who, run] : peers) {
            if (!*run) continue;
            (*run)(start, peer);
            if (velk != peer)
                stop(work + ": " + who + " and Velk differ from " + std::to_string(start));
        }
    }
}

void timeDistances(benchmark::State& state, const DistanceRun& run,
                   const std::vector<int>& starts) {
    // Allocated once outside the timed loop and reused for each start, so a run has to overwrite
    // whatever the previous one left.
    Distances distances(getVelkSynsetCount());
    for (auto _ : state) {
        // One iteration covers the whole list of starts, so the reported time of a "100" work is
        // for 100 searches together.
        for (int start : starts) {
            run(start, distances);
            benchmark::DoNotOptimize(distances.data());
        }
    }
}

void addDistanceBenchmark(const std::string& name, DistanceRun run,
                          const std::vector<int>& starts) {
    // Run and starts are captured by value because the benchmark body executes only after
    // registration has returned and main's cases have been destroyed.
    benchmark::RegisterBenchmark(name.c_str(), [run, starts](benchmark::State& state) {
        timeDistances(state, run, starts);
    })->Unit(benchmark::kMillisecond);
}

// The reference walk with every code followed takes seconds from one start:
// it runs from synset 0 alone.
void registerDistances(const WeightCase& w, const StartCase& s) {
    std::string work = nameWork("distances", w, s);
    DistanceRuns runs = makeDistanceRuns(w);
    checkDistances(work, runs, s.starts);
    addDistanceBenchmark(work + VELK_BENCH_RUNNER, runs.velk, s.starts);
    if (!kWithPeers) return;
    addDistanceBenchmark(work + "/boost_dijkstra", runs.boostDijkstra, s.starts);
    if (runs.boostBfs) {
        addDistanceBenchmark(work + "/boost_bfs", runs.boostBfs, s.starts);
        addDistanceBenchmark(work + "/csr_bfs", runs.csrBfs, s.starts);
        addDistanceBenchmark(work + "/image_bfs", runs.imageBfs, s.starts);
    }
    if (s.starts.size() == 1) addDistanceBenchmark(work + "/reference", runs.reference, s.starts);
}

// The search keeps a copy of the followed edges for the last set of codes it
// was asked for: a host that changes the set on every call pays for a new
// copy each time. Hypernym and Hyponym from synset 0, each call after one
// with Antonym followed too; its peer is the plain search over the image's
// arrays, which keeps nothing.
void registerChangingCodes() {
    Weights hyp = makeWeightCases()[0].weights;
    Weights other = hyp;
    other[Antonym] = 1;
    auto queue = std::make_shared<std::vector<int>>(getVelkSynsetCount());
    auto time = [](DistanceRun run, Weights previous) {
        return [run, previous](benchmark::State& state) {
            Distances distances(getVelkSynsetCount());
            for (auto _ : state) {
                state.PauseTiming();
                calcVelkDistances(0, distances.data(), previous.data());
                state.ResumeTiming();
                run(0, distances);
                benchmark::DoNotOptimize(distances.data());
            }
        };
    };
    DistanceRun velk = [hyp](int start, Distances& d) {
        calcVelkDistances(start, d.data(), hyp.data());
    };
    DistanceRun plain = [hyp, queue](int start, Distances& d) {
        runImageBfs(start, hyp, d, *queue);
    };
    benchmark::RegisterBenchmark("distances_hyp_from0_codes_changed" VELK_BENCH_RUNNER,
                                 time(velk, other))
        ->Unit(benchmark::kMillisecond);
    if (kWithPeers) {
        benchmark::RegisterBenchmark("distances_hyp_from0_codes_changed/image_bfs",
                                     time(plain, other))
            ->Unit(benchmark::kMillisecond);
    }
}

// --- Depth -----------------------------------------------------------------

// The distances of every start, made before anything is timed.
std::vector<Distances> calcEveryDistance(const Weights& weights, const std::vector<int>& starts) {
    std::vector<Distances> all;
    for (int start : starts) {
        // Element i belongs to starts[i]; the depth code relies on this shared index.
        all.emplace_back(getVelkSynsetCount());
        calcVelkDistances(start, all.back().data(), weights.data());
    }
    return all;
}

using DepthRun = int (*)(int start, const Distances& distances, const Weights& weights);

// The distances must have been calculated from the same start with the same weights. The path work
// uses this too, to get each pair's depth.
int runVelkDepth(int start, const Distances& distances, const Weights& weights) {
    int depth = -1;
    if (calcVelkDepth(start, distances.data(), weights.data(), &depth) != 0) stop("calcVelkDepth");
    return depth;
}

int runReferenceDepth(int start, const Distances& distances, const Weights& weights) {
    ReferenceWalk walk = {};
    int depth = -1;
    runReferenceDepth(&walk, start, distances.data(), weights.data(), &depth);
    return depth;
}

void addDepthBenchmark(const std::string& name, DepthRun run, const WeightCase& w,
                       const StartCase& s, std::shared_ptr<std::vector<Distances>> distances) {
    // Copies the weights and starts but only the pointer to the distances, so the Velk and
    // reference benchmarks read the same set.
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        int depth = 0;
        for (auto _ : state) {
            for (size_t i = 0; i < s.starts.size(); ++i) {
                depth = run(s.starts[i], (*distances)[i], w.weights);
                benchmark::DoNotOptimize(depth);
            }
        }
        // The depth of the last start in the list, so runners of the same work should show the
        // same number.
        state.counters["last_depth"] = depth;
    })->Unit(benchmark::kMillisecond);
}

void registerDepth(const WeightCase& w, const StartCase& s) {
    std::string work = nameWork("depth", w, s);
    auto distances =
        std::make_shared<std::vector<Distances>>(calcEveryDistance(w.weights, s.starts));
    // The reference depth walk is quick enough to check every start.
    for (size_t i = 0; i < s.starts.size(); ++i) {
        if (runVelkDepth(s.starts[i], (*distances)[i], w.weights) !=
            runReferenceDepth(s.starts[i], (*distances)[i], w.weights)) {
            stop(work + ": reference and Velk differ from " + std::to_string(s.starts[i]));
        }
    }
    addDepthBenchmark(work + VELK_BENCH_RUNNER, runVelkDepth, w, s, distances);
    if (kWithPeers) addDepthBenchmark(work + "/reference", runReferenceDepth, w, s, distances);
}

// --- Every shortest path between fixed pairs -------------------------------

struct PathPair {
    int start;
    int goal;
    // Measured from start; the path listing reads them together with the goal and depth.
    Distances distances;
    // Fixes the size of the path buffer, which listEveryPath makes depth + 1 steps long.
    int depth;
};

std::vector<PathPair> makePathPairs(const Weights& weights) {
    std::vector<int> starts = pickNouns(7919, 13);
    std::vector<int> goals = pickNouns(104729, 29);
    std::vector<PathPair> pairs;
    for (int i = 0; i < kStartCount; ++i) {
        // Pair 0 runs from noun 13 to noun 29, and pair 1 from 7932 to 22643, since 104758 wraps
        // once.
        PathPair pair = {starts[i], goals[i], Distances(getVelkSynsetCount()), 0};
        calcVelkDistances(pair.start, pair.distances.data(), weights.data());
        // The depth is worked out from the distances, so they must be filled first.
        pair.depth = runVelkDepth(pair.start, pair.distances, weights);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

using PathCall = int (*)(const PathPair& pair, const Weights& weights, PathStep* path, int* length,
                         int resume);

int callVelkPaths(const PathPair& pair, const Weights& weights, PathStep* path, int* length,
                  int resume) {
    return calcVelkSearchInfos(pair.start, pair.distances.data(), weights.data(), path, length,
                               pair.goal, pair.depth, resume);
}

int callReferencePaths(const PathPair& pair, const Weights& weights, PathStep* path, int* length,
                       int resume) {
    // The walk is new for each call and carries nothing over from the previous path, so a resumed
    // listing depends on the path and length the caller passes back.
    ReferenceWalk walk = {};
    return runReferencePaths(&walk, pair.distances.data(), weights.data(), path, length, pair.goal,
                             pair.depth, resume);
}

// Every path of the pair, one call each, as a host lists them; returns the
// edge positions of them all, one after the other.
std::vector<int> listEveryPath(PathCall call, const PathPair& pair, const Weights& weights) {
    std::vector<PathStep> path(pair.depth + 1, PathStep{pair.start, 0});
    std::vector<int> edges;
    int length = 0;
    // The first call starts the listing with resume 0 and later ones continue it with 1. Path and
    // length must reach the next call as the last one left them.
    for (int resume = 0;; resume = 1) {
        if (call(pair, weights, path.data(), &length, resume) != 0) stop("path listing failed");
        // A negative length means there are no more paths. A length of 0 is still a path, one
        // without edges, and adds only the closing -1.
        if (length < 0) return edges;
        for (int i = 0; i < length; ++i) edges.push_back(path[i].edge);
        // Closes each path, so that paths with edges 5, 9 and then 7 become 5 9 -1 7 -1. Without
        // it, a different split of the same edges would compare equal; registerPaths also counts
        // these marks to get the number of paths.
        edges.push_back(-1);
    }
}

void registerPaths() {
    Weights hyp = makeWeightCases()[0].weights;
    auto pairs = std::make_shared<std::vector<PathPair>>(makePathPairs(hyp));
    size_t paths = 0;
    for (const PathPair& pair : *pairs) {
        std::vector<int> velk = listEveryPath(callVelkPaths, pair, hyp);
        // The vectors are compared element by element, so both listings must give the same paths
        // in the same order.
        if (velk != listEveryPath(callReferencePaths, pair, hyp)) {
            stop("paths: reference and Velk differ from " + std::to_string(pair.start));
        }
        paths += static_cast<size_t>(std::count(velk.begin(), velk.end(), -1));
    }
    // Makes a separate benchmark body for each path call, with the shared pairs and the path count
    // taken from the check above.
    auto listAll = [pairs, hyp, paths](PathCall call) {
        return [pairs, hyp, paths, call](benchmark::State& state) {
            for (auto _ : state) {
                for (const PathPair& pair : *pairs) {
                    benchmark::DoNotOptimize(listEveryPath(call, pair, hyp).size());
                }
            }
            state.counters["paths"] = static_cast<double>(paths);
        };
    };
    benchmark::RegisterBenchmark("paths_enum_hyp_100" VELK_BENCH_RUNNER, listAll(callVelkPaths))
        ->Unit(benchmark::kMillisecond);
    if (kWithPeers) {
        benchmark::RegisterBenchmark("paths_enum_hyp_100/reference", listAll(callReferencePaths))
            ->Unit(benchmark::kMillisecond);
    }
    // Distances, depth and listing together, as the velk path command runs them.
    benchmark::RegisterBenchmark("paths_hyp_100" VELK_BENCH_RUNNER, [pairs,
                                                                     hyp](benchmark::State& state) {
        // One pair is reused throughout, so allocating its distances is not part of the time.
        PathPair pair = {0, 0, Distances(getVelkSynsetCount()), 0};
        for (auto _ : state) {
            for (const PathPair& fixed : *pairs) {
                pair.start = fixed.start;
                pair.goal = fixed.goal;
                // All three steps are repeated for each pair in the order they depend on each
                // other; only start and goal come from the prepared pair.
                calcVelkDistances(pair.start, pair.distances.data(), hyp.data());
                pair.depth = runVelkDepth(pair.start, pair.distances, hyp);
                benchmark::DoNotOptimize(listEveryPath(callVelkPaths, pair, hyp).size());
            }
        }
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const WeightCase& w : makeWeightCases()) {
        for (const StartCase& s : makeStartCases()) {
            registerDistances(w, s);
            if (w.allOne) registerDepth(w, s);
        }
    }
    registerChangingCodes();
    registerPaths();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
