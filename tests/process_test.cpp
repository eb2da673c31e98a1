// The built program run as a user runs it: over pipes and in a terminal,
// output compared byte for byte.
//
// Options after GoogleTest's own say which build is under test, so that the
// same cases check every build:
//   --program=PATH         the executable (default: this build's own)
//   --runner=WORD          a program to run it with, such as wine, and its
//                          arguments: one option for each word
//   --line-end=crlf        the platform ends lines with CR LF
//   --address-limit=BYTES  RLIMIT_AS for the Refused cases
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::Child;
using testing_support::describe;
using testing_support::Finished;
using testing_support::Launch;

struct Target {
    std::string program = NUMBER_ENTRY_PATH;
    std::vector<std::string> runner;
    std::string line_end = "\n";
    std::optional<unsigned long long> refused_limit;
};
Target target;

// Wine and sanitizers start slowly; nothing here waits that long when the
// program behaves.
constexpr auto kTimeout = 60s;

std::string prompt() { return "Ile liczb chcesz podac?" + target.line_end; }
std::string number_line() { return "podales nast. liczbe " + target.line_end; }
std::string failure() { return "Nie moglem przydzielic pamieci" + target.line_end; }

std::vector<std::string> command(std::vector<std::string> args = {}) {
    std::vector<std::string> argv = target.runner;
    argv.push_back(target.program);
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

void expect_clean_exit(const Finished& done) {
    EXPECT_EQ(describe(done.status), "exit 0");
    EXPECT_EQ(done.err, "");
}

struct InputCase {
    const char* name;
    std::string input;
    std::size_t lines;  // per-number lines when the block is obtained
};

const std::vector<InputCase> kInputs = {
    {"three_numbers", "3 1 2 3\n", 3},
    {"one_per_line", "3\n10\n-20\n30\n", 3},
    {"crlf_lines", "2\r\n5\r\n6\r\n", 2},
    {"white_space_first", "\n\n \t 2\n\n\t 7 \n\n 8", 2},
    {"no_final_line_end", "1 9", 1},
    {"signs", "+2 -0 +5", 2},
    {"one_number", "1\n42\n", 1},
    {"zero_count", "0\n1 2 3\n", 0},
    {"negative_count", "-4\n1 2\n", 0},
    {"lowest_count", "-2147483648\n", 0},
    {"empty_input", "", 0},
    {"only_white_space", " \n\t\r\n", 0},
    {"count_not_a_number", "dwa\n1 2\n", 0},
    {"sign_without_digits", "+\n1\n", 0},
    {"binary_count", std::string("\0\x01\xff\n3\n", 6), 0},
    {"ends_before_the_numbers", "4\n", 4},
    {"ends_early", "5 1 2\n", 5},
    {"malformed_number", "3\n1\nx\n3\n", 3},
    {"number_out_of_range", "2 99999999999 5\n", 2},
    {"count_with_trailing_letters", "2abc 1 2\n", 2},
};

class Reading : public ::testing::TestWithParam<InputCase> {};
class Refused : public ::testing::TestWithParam<InputCase> {};

auto case_name = [](const ::testing::TestParamInfo<InputCase>& test) { return test.param.name; };

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

TEST_P(Reading, WritesThePromptThenOneLinePerNumber) {
    const Finished done = testing_support::run({command(), {}}, GetParam().input, kTimeout);
    EXPECT_EQ(done.out, prompt() + repeat(number_line(), GetParam().lines));
    expect_clean_exit(done);
}

TEST_P(Refused, WritesThePromptThenTheFailureLine) {
    const Finished done = testing_support::run({command(), target.refused_limit}, GetParam().input, kTimeout);
    EXPECT_EQ(done.out, prompt() + failure());
    expect_clean_exit(done);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Reading, ::testing::ValuesIn(kInputs), case_name);
INSTANTIATE_TEST_SUITE_P(Inputs, Refused, ::testing::ValuesIn(kInputs), case_name);

// Each line must reach the reader before the program waits for what follows
// it: every next input is sent only once the line before it has arrived.
TEST(ReadingSession, EachLineArrivesBeforeTheProgramWaits) {
    Child child({command(), {}});
    EXPECT_EQ(child.read_bytes(prompt().size(), kTimeout), prompt());
    child.send("3\n");
    for (const char* number : {"7\n", "-8\n", "9\n"}) {
        EXPECT_EQ(child.read_bytes(number_line().size(), kTimeout), number_line());
        EXPECT_FALSE(child.output_within(200ms)) << "wrote ahead of its input";
        child.send(number);
    }
    const Finished done = child.finish(kTimeout);
    EXPECT_EQ(done.out, "");
    expect_clean_exit(done);
}

TEST(ReadingSession, ReadsAHundredThousandNumbers) {
    constexpr std::size_t kCount = 100000;
    std::string input = std::to_string(kCount) + "\n";
    for (std::size_t i = 0; i < kCount; ++i) input += std::to_string(i * 7919 % 100003) + "\n";
    const Finished done = testing_support::run({command(), {}}, input, kTimeout);
    EXPECT_TRUE(done.out == prompt() + repeat(number_line(), kCount))
        << "got " << done.out.size() << " bytes";
    expect_clean_exit(done);
}

TEST(RefusedSession, TheFailureLineFollowsTheCountAtOnce) {
    Child child({command(), target.refused_limit});
    EXPECT_EQ(child.read_bytes(prompt().size(), kTimeout), prompt());
    child.send("3\n");
    EXPECT_EQ(child.read_bytes(failure().size(), kTimeout), failure());
    const Finished done = child.finish(kTimeout);
    EXPECT_EQ(done.out, "");
    expect_clean_exit(done);
}

TEST(Arguments, ChangeNothing) {
    const std::string input = "2 5 6\n";
    const Finished plain = testing_support::run({command(), target.refused_limit}, input, kTimeout);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h", "--version"}, {"5", "1", "2"}, {""},
          {"/dev/null"}}) {
        const Finished done = testing_support::run({command(args), target.refused_limit}, input, kTimeout);
        EXPECT_EQ(done.out, plain.out) << "with " << args.size() << " arguments";
        expect_clean_exit(done);
    }
}

// Broken or odd standard streams: the program must end by itself, with
// status 0 or by the broken pipe, never by a crash or a hang.
using testing_support::Stream;

Launch plumbed(const Stream& in, const Stream& out) {
    Launch launch;
    launch.argv = command();
    launch.in = in;
    launch.out = out;
    return launch;
}

TEST(Faults, OutputThatCannotBeWritten) {
    for (const Stream& out : {Stream{Stream::file, "/dev/full"}, Stream{Stream::closed, ""}}) {
        const Finished done = testing_support::run(plumbed({}, out), "3 1 2 3\n", kTimeout);
        EXPECT_EQ(done.out, "");
        expect_clean_exit(done);
    }
}

TEST(Faults, InputThatHoldsNoCount) {
    for (const Stream& in : {Stream{Stream::closed, ""}, Stream{Stream::file, "/dev/null"},
                             Stream{Stream::file, "/dev/zero"}}) {
        const Finished done = testing_support::run(plumbed(in, {}), "", kTimeout);
        EXPECT_EQ(done.out, prompt()) << "input from " << (in.path.empty() ? "closed" : in.path);
        expect_clean_exit(done);
    }
}

// A count near the top of the range keeps the program writing for a long
// time; a reader that leaves early ends it through the broken pipe.
TEST(Faults, ReaderLeavesEarlyDuringAHugeCount) {
    std::string numbers;
    for (int i = 0; i < 1000; ++i) numbers += "12345\n";
    struct Case {
        const char* name;
        std::string first, rest;  // sent before the reader leaves, and after
        bool close_input;         // the input ends after `first`
    };
    for (const Case& c : {Case{"reading goes on", "2147483647\n" + numbers, numbers + numbers, false},
                          Case{"input ends", "2147483647\n", "", true}}) {
        Child child({command(), {}});
        child.send(c.first);
        if (c.close_input) child.close_input();
        EXPECT_GE(child.read_bytes(100, kTimeout).size(), 100u) << c.name;
        child.close_output();
        const Finished done = child.finish(kTimeout, c.rest);
        EXPECT_TRUE(describe(done.status) == "signal " + std::to_string(SIGPIPE) ||
                    describe(done.status) == "exit 0")
            << c.name << ": " << describe(done.status);
        EXPECT_EQ(done.err, "") << c.name;
    }
}

// The request must really reach the heap at its full size: refused when the
// address space is just under 4 GiB, granted when it is a little over.
TEST(AddressLimit, BracketsARequestOfFourBytesShortOfFourGibibytes) {
    constexpr unsigned long long kGiB = 1ull << 30;
    struct Case {
        unsigned long long limit;
        std::string expected;
    };
    for (const Case& c : {Case{1 * kGiB, prompt() + failure()},
                          Case{4 * kGiB - 4096, prompt() + failure()},
                          Case{4 * kGiB + kGiB / 4, prompt() + number_line() + number_line()}}) {
        const Finished done = testing_support::run({command(), c.limit}, "2 5 6\n", kTimeout);
        EXPECT_EQ(done.out, c.expected) << "limit " << c.limit;
        expect_clean_exit(done);
    }
}

// One session as a person has it in a terminal: the terminal echoes what is
// typed and turns each line end into CR LF.
TEST(Terminal, SessionReadsWhatIsTyped) {
    int terminal = -1;
    const std::vector<std::string> argv = command();
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(argv[0].c_str(), argv[0].c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string screen;
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    // Reads what the terminal shows until it ends with `ending`, or, with an
    // empty ending, until the program has gone (the terminal then reads EIO).
    auto read_until = [&](const std::string& ending) {
        char buffer[4096];
        while (ending.empty() || screen.size() < ending.size() ||
               screen.compare(screen.size() - ending.size(), ending.size(), ending) != 0) {
            pollfd ready{terminal, POLLIN, 0};
            if (::poll(&ready, 1, 1000) == 0 && std::chrono::steady_clock::now() > deadline)
                return false;
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n <= 0) return ending.empty();
            screen.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    };
    const std::string shown_prompt = "Ile liczb chcesz podac?\r\n";
    const std::string shown_number = "podales nast. liczbe \r\n";
    EXPECT_TRUE(read_until(shown_prompt));
    ASSERT_EQ(::write(terminal, "2\n", 2), 2);
    EXPECT_TRUE(read_until("2\r\n" + shown_number));
    ASSERT_EQ(::write(terminal, "  -15\n", 6), 6);
    EXPECT_TRUE(read_until("  -15\r\n" + shown_number));
    ASSERT_EQ(::write(terminal, "40\n", 3), 3);
    EXPECT_TRUE(read_until(""));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(terminal);
    EXPECT_EQ(screen, shown_prompt + "2\r\n" + shown_number + "  -15\r\n" + shown_number + "40\r\n");
    EXPECT_EQ(describe(status), "exit 0");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const std::string& option) -> std::optional<std::string> {
            if (arg.rfind(option + "=", 0) != 0) return std::nullopt;
            return arg.substr(option.size() + 1);
        };
        if (auto v = value("--program")) target.program = *v;
        else if (auto r = value("--runner")) target.runner.push_back(*r);
        else if (auto e = value("--line-end")) target.line_end = *e == "crlf" ? "\r\n" : "\n";
        else if (auto l = value("--address-limit")) target.refused_limit = std::stoull(*l);
        else {
            std::cerr << "unknown option: " << arg << "\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
