// Teach-session simulator: a learner who answers right at a constant chance
// works through whole sessions of the teach engine. Prints, per item count,
// page size and chance, the median number of answers a session takes, and
// for learners who are always right, how many answers beyond one per item
// the page size costs.
//
//   bench_teach_sim [seeds per cell, default 9] [answer cap, default 30000]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/Random.h"
#include "workspace/engine/Teacher.h"

namespace {

// Answers the session took, or cap + 1 when it had not ended by then.
std::uint32_t RunSession(std::uint32_t n, std::uint32_t g, double chance, std::uint32_t seed,
                         std::uint32_t cap) {
    CRandom random(seed);
    // The learner draws from a generator of its own, apart from the one the teacher's picks use.
    // Both come from the one seed, so the same arguments repeat the same session.
    std::mt19937 learner(seed ^ 0x9E3779B9u);
    std::bernoulli_distribution right(chance);
    std::vector<std::int32_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i) order[i] = static_cast<std::int32_t>(i);
    // The shuffle takes its draws from the learner's generator before the first answer does, so
    // moving it would change the answers of every seed.
    std::shuffle(order.begin(), order.end(), learner);

    CTWETeacher teacher(CTWEEducation::PickFrom(random));
    CTWEEducation::CParams p;
    p.count = n;
    p.pageSize = g;
    p.order = order;
    p.levels = 5;
    if (!teacher.Init(p)) return 0;
    std::uint32_t answers = 0;
    // The test lets one answer past the cap through. With a cap of 30000, a session ending on
    // answer 30000 returns 30000, while one ending on 30001 or still running returns 30001 and
    // counts as open.
    while (teacher.IsRunning() && answers <= cap) {
        teacher.Next();
        teacher.Answer({right(learner), nullptr});
        ++answers;
    }
    return teacher.IsRunning() ? cap + 1 : answers;
}

std::string Cell(std::uint32_t median, std::uint32_t unfinished, std::uint32_t seeds, std::uint32_t cap) {
    char text[64];
    // Open runs sort last as cap + 1, so a median above the cap means that at least half of them
    // were open: with 9 seeds, 5 or more.
    if (median > cap)
        std::snprintf(text, sizeof text, ">%u", cap);
    else if (unfinished)
        std::snprintf(text, sizeof text, "%u (%u/%u open)", median, unfinished, seeds);
    else
        std::snprintf(text, sizeof text, "%u", median);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t seeds = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 9;
    const std::uint32_t cap =
        argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 30000;
    // Text that is no number also ends here, since strtoul gives 0 for it.
    if (seeds == 0 || cap == 0) {
        std::fprintf(stderr, "usage: %s [seeds] [answer cap]\n", argv[0]);
        return 2;
    }

    const std::uint32_t counts[] = {10, 20, 40, 99, 300};
    const std::uint32_t pages[] = {1, 3, 5, 9, 10, 12, 16, 20, 30};
    const double chances[] = {1.0, 0.95, 0.9, 0.8, 0.7, 0.6, 0.5};

    std::printf(
        "Median answers per teach session (%u seeds; sessions still open after %u answers count as "
        "longer)\n\n",
        seeds, cap);
    std::printf("| items | tiles |");
    for (double c : chances) std::printf(" p=%.2f |", c);
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < std::size(chances); ++i) std::printf("---|");
    std::printf("\n");
    for (std::uint32_t n : counts) {
        for (std::uint32_t g : pages) {
            // A page never holds more tiles than there are items: 10 items get rows for 1, 3, 5, 9
            // and 10 tiles only.
            if (g > n) continue;
            std::printf("| %u | %u |", n, g);
            for (double c : chances) {
                std::vector<std::uint32_t> runs;
                // The seed leaves the chance out, so the cells of a row start from the same item
                // orders. For 20 items, 5 tiles and s = 2 it is 2025.
                for (std::uint32_t s = 0; s < seeds; ++s)
                    runs.push_back(RunSession(n, g, c, 1000 * s + n + g, cap));
                std::sort(runs.begin(), runs.end());
                const auto open = static_cast<std::uint32_t>(std::count(runs.begin(), runs.end(), cap + 1));
                std::printf(" %s |", Cell(runs[runs.size() / 2], open, seeds, cap).c_str());
            }
            std::printf("\n");
            // Long sessions make rows slow, so each is shown as soon as it is complete.
            std::fflush(stdout);
        }
    }

    std::printf(
        "\nEvery answer right: answers beyond one per item (most over 1..119 items, 3 seeds each)\n\n");
    std::printf("| tiles | extra answers, most | at items |\n|---|---|---|\n");
    for (std::uint32_t g = 1; g <= 30; ++g) {
        std::uint32_t most = 0, at = 0;
        for (std::uint32_t n = g; n <= 119; ++n) {
            for (std::uint32_t s = 0; s < 3; ++s) {
                const std::uint32_t answers = RunSession(n, g, 1.0, 7 * s + n, cap);
                if (answers > cap) continue;
                // Only a greater excess replaces the old one, so a tie keeps the smallest item
                // count. If none exceeds 0, the row shows a dash.
                if (answers - n > most) {
                    most = answers - n;
                    at = n;
                }
            }
        }
        std::printf("| %u | %u | %s |\n", g, most, most ? std::to_string(at).c_str() : "-");
    }
    return 0;
}
