// The range mode's worker count follows the CPUs the process may run on, as
// `taskset` or a container's CPU limit sets them, not the CPUs the machine has.
#include <gtest/gtest.h>
#include <sched.h>

#include "report/report_range.hpp"

namespace orbelia {
namespace {

TEST(UsableCpuCount, FollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(UsableCpuCount(), static_cast<unsigned>(CPU_COUNT(&saved)));

    // One CPU of those allowed, then two when there are two.
    int first = -1, second = -1;
    for (int c = 0; c < CPU_SETSIZE && second < 0; ++c) {
        if (!CPU_ISSET(c, &saved)) continue;
        (first < 0 ? first : second) = c;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableCpuCount(), 1u);
    if (second >= 0) {
        CPU_SET(second, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(UsableCpuCount(), 2u);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

TEST(PlanRange, TakesAsManyWorkersAsUsableCpus) {
    ReportOptions o;
    o.from = ObservationInstant{2000, 1, 1, 0, 0, 0};
    o.to = ObservationInstant{2000, 1, 2, 0, 0, 0};
    o.step_seconds = 3600;
    unsetenv("ORBELIA_REPORT_WORKERS");
    const RangePlan plan = PlanRange(o);
    ASSERT_TRUE(plan.ok) << plan.error;
    EXPECT_EQ(plan.instants, 25);
    EXPECT_EQ(plan.workers, UsableCpuCount());
}

}  // namespace
}  // namespace orbelia
