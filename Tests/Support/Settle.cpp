#include "Support/Settle.hpp"

#include "Support/ManualExecutor.hpp"

namespace kestrovane::test {

void settle(ManualExecutor& main, ManualWorkerPool& pool) {
    // Eight hops are more than any chain of work in the launcher takes.
    for (int round = 0; round < 8; ++round) {
        main.runUntilIdle();
        pool.runAll();
    }
    main.runUntilIdle();
}

} // namespace kestrovane::test
