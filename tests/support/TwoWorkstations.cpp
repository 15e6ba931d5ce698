/*
 * Runs the same work in two threads and joins both before handing back the message each one failed
 * with.
 */
#include "TwoWorkstations.h"

#include "platform/db/Db.h"

#include <exception>
#include <thread>

std::array<std::string, 2> RunOnTwoWorkstations(const QString& connectionString,
                                                const std::function<void(Db&, int)>& work)
{
    std::array<std::string, 2> failures;
    auto workstation = [&](int w) {
        // An exception leaving a thread's function would end the whole program.
        try {
            auto own = Db::open(connectionString);
            work(*own, w);
        } catch (const std::exception& e) {
            failures[size_t(w)] = e.what();
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    return failures;
}
