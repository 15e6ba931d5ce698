// Test entry point: a headless application, so screens and widgets can be built in every test.
#include "TestIsolation.h"
#include "platform/QtTranslations.h"
#include "platform/canvas/FontSubstitution.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Under ctest a process runs a whole suite, so each test gets the time limit a process of its own
// had (TESMARO_TEST_TIMEOUT seconds): a test that outlives it is named and the process ends.
class TestTimeLimit final : public ::testing::EmptyTestEventListener {
public:
    explicit TestTimeLimit(int seconds) : limit_(seconds), watch_([this] { watch(); }) { watch_.detach(); }

private:
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::lock_guard lock(mutex_);
        running_ = std::string(test.test_suite_name()) + "." + test.name();
        ++started_;
        deadline_ = std::chrono::steady_clock::now() + limit_;
        changed_.notify_one();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::lock_guard lock(mutex_);
        running_.clear();
        changed_.notify_one();
    }
    void watch()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !running_.empty(); });
            const unsigned long long test = started_;
            if (changed_.wait_until(lock, deadline_, [&] { return started_ != test || running_.empty(); })) continue;
            std::fprintf(stdout, "\n[ TIMEOUT  ] %s ran longer than %lld s\n", running_.c_str(), static_cast<long long>(limit_.count()));
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;
    unsigned long long started_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::thread watch_;
};

// How to run the failed tests again: each alone, and all of this run in its order.
class RerunHint final : public ::testing::EmptyTestEventListener {
public:
    explicit RerunHint(std::string program) : program_(std::move(program)) {}

private:
    // The seed of the order; the framework moves to the next one after the tests have run.
    void OnTestIterationStart(const ::testing::UnitTest& run, int) override { seed_ = run.random_seed(); }
    void OnTestProgramEnd(const ::testing::UnitTest& run) override
    {
        if (run.failed_test_count() == 0) return;
        std::printf("\nTo run a failed test again alone:\n");
        for (int s = 0; s < run.total_test_suite_count(); ++s) {
            const ::testing::TestSuite& suite = *run.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const ::testing::TestInfo& test = *suite.GetTestInfo(t);
                if (test.result()->Failed())
                    std::printf("  %s --gtest_filter='%s.%s'\n", program_.c_str(), suite.name(), test.name());
            }
        }
        if (GTEST_FLAG_GET(shuffle))
            std::printf("In this run's order:\n  %s --gtest_filter='%s' --gtest_shuffle --gtest_random_seed=%d\n", program_.c_str(),
                        GTEST_FLAG_GET(filter).c_str(), seed_);
        std::fflush(stdout);
    }

    std::string program_;
    int seed_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tests see the dates and calendars users see, whatever the machine's locale.
    UseChineseLocale();
    InstallFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    InstallTestIsolation(listeners);
    if (const int limit = qEnvironmentVariableIntValue("TESMARO_TEST_TIMEOUT"); limit > 0) listeners.Append(new TestTimeLimit(limit));
    listeners.Append(new RerunHint(QCoreApplication::applicationFilePath().toStdString()));
    const int result = RUN_ALL_TESTS();
    // Every test has run and cleaned up after itself, so the process ends here: tearing the
    // application down would cost each test process about a fifth of a short run, among it
    // fontconfig loading its whole configuration only for Qt's font database to free it, even in
    // a process that never drew text. The system reclaims the rest.
    std::fflush(nullptr);
    std::_Exit(result);
}
