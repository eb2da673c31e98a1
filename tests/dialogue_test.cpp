// The dialogue driven in process: string streams for the console and a small
// injected block, followed by guard elements, for the storage.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "dialogue.hpp"

namespace {

const std::string kPrompt = "Ile liczb chcesz podac?\n";
const std::string kNumber = "podales nast. liczbe \n";
const std::string kFailure = "Nie moglem przydzielic pamieci\n";

constexpr std::int32_t kUntouched = 0x5A5A5A5A;
constexpr std::size_t kCapacity = 4;
constexpr std::size_t kGuards = 4;

// One fake heap for the whole file: the storage callbacks are plain function
// pointers, as the real ones are.
struct FakeHeap {
    std::array<std::int32_t, kCapacity + kGuards> cells{};
    bool refuse = false;
    std::vector<std::size_t> requests;
    std::vector<void*> releases;
    void* handed_out = nullptr;
};
FakeHeap heap;

void* fake_request(std::size_t bytes) {
    heap.requests.push_back(bytes);
    heap.handed_out = heap.refuse ? nullptr : heap.cells.data();
    return heap.handed_out;
}

void fake_release(void* block) { heap.releases.push_back(block); }

constexpr std::size_t kSmallBlockBytes = kCapacity * sizeof(std::int32_t);

void run_with_small_block(std::istream& in, std::ostream& out) {
    number_entry::run_dialogue(in, out, kSmallBlockBytes, fake_request, fake_release);
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

class Dialogue : public ::testing::Test {
protected:
    void SetUp() override {
        heap = FakeHeap{};
        heap.cells.fill(kUntouched);
    }

    std::string run(std::istream& in) {
        std::ostringstream out;
        run_with_small_block(in, out);
        return out.str();
    }

    std::string run(const std::string& input) {
        std::istringstream in(input);
        return run(in);
    }

    void expect_released_once() {
        ASSERT_EQ(heap.requests.size(), 1u);
        EXPECT_EQ(heap.requests[0], kSmallBlockBytes);
        ASSERT_EQ(heap.releases.size(), 1u);
        EXPECT_EQ(heap.releases[0], heap.handed_out);
    }

    void expect_guards_untouched() {
        for (std::size_t i = kCapacity; i < heap.cells.size(); ++i)
            EXPECT_EQ(heap.cells[i], kUntouched) << "guard element " << i;
    }
};

struct ReadingCase {
    const char* name;
    std::string input;
    std::size_t lines;                  // per-number lines written
    std::vector<std::int32_t> stored;   // the block's first elements afterwards
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class ReadingPath : public Dialogue, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingPath, WritesOneLinePerIterationAndStoresTheNumbers) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(run(c.input), kPrompt + repeat(kNumber, c.lines));
    for (std::size_t i = 0; i < c.stored.size(); ++i)
        EXPECT_EQ(heap.cells[i], c.stored[i]) << "element " << i;
    for (std::size_t i = c.stored.size(); i < heap.cells.size(); ++i)
        EXPECT_EQ(heap.cells[i], kUntouched) << "element " << i;
    expect_released_once();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadingPath,
    ::testing::Values(
        ReadingCase{"three_numbers", "3 1 2 3", 3, {1, 2, 3}},
        ReadingCase{"one_per_line", "3\n10\n-20\n30\n", 3, {10, -20, 30}},
        ReadingCase{"white_space_everywhere", " \t\n 2 \n\n\t+7\r\n  -8 ", 2, {7, -8}},
        ReadingCase{"zero_count", "0 5 6", 0, {}},
        ReadingCase{"negative_count", "-3 5 6", 0, {}},
        ReadingCase{"lowest_count", "-2147483648 1", 0, {}},
        ReadingCase{"empty_input", "", 0, {}},
        ReadingCase{"only_white_space", " \n\t ", 0, {}},
        ReadingCase{"count_not_a_number", "abc 1 2", 0, {}},
        ReadingCase{"sign_without_digits", "- 1 2", 0, {}},
        // A count above the range reads as the largest int32, then the
        // stream has failed: every iteration up to the capacity still runs.
        ReadingCase{"count_out_of_range", "99999999999 1 2", kCapacity, {}},
        ReadingCase{"ends_before_the_numbers", "3", 3, {}},
        ReadingCase{"ends_early", "3 41", 3, {41}},
        // A malformed number stores 0 and fails the stream; nothing more is read.
        ReadingCase{"malformed_number", "3 1 x 3", 3, {1, 0}},
        ReadingCase{"number_out_of_range", "3 1 2147483648 3", 3, {1, 2147483647}},
        ReadingCase{"number_below_range", "2 -2147483649 5", 2, {-2147483647 - 1}},
        ReadingCase{"range_limits", "2 2147483647 -2147483648", 2,
                    {2147483647, -2147483647 - 1}},
        ReadingCase{"digits_then_letters", "2 12ab 5", 2, {12, 0}},
        ReadingCase{"binary_bytes", std::string("2 \0\xff 7", 6), 2, {0}},
        ReadingCase{"exactly_the_capacity", "4 1 2 3 4", kCapacity, {1, 2, 3, 4}},
        ReadingCase{"above_the_capacity", "9 1 2 3 4 5 6 7 8 9", kCapacity, {1, 2, 3, 4}},
        ReadingCase{"largest_count", "2147483647 1 2", kCapacity, {1, 2}}),
    [](const ::testing::TestParamInfo<ReadingCase>& test) { return test.param.name; });

TEST_F(Dialogue, StopsAtTheCapacityAndLeavesTheRestUnread) {
    std::istringstream in("6 1 2 3 4 5 6");
    EXPECT_EQ(run(in), kPrompt + repeat(kNumber, kCapacity));
    EXPECT_EQ(heap.cells[kCapacity - 1], 4);
    expect_guards_untouched();
    std::int32_t next = 0;
    EXPECT_TRUE(in >> next);
    EXPECT_EQ(next, 5);
}

TEST_F(Dialogue, RefusedBlockWritesTheFailureLineAndReadsNoNumber) {
    heap.refuse = true;
    std::istringstream in("3 11 22 33");
    EXPECT_EQ(run(in), kPrompt + kFailure);
    std::int32_t next = 0;
    EXPECT_TRUE(in >> next);
    EXPECT_EQ(next, 11);
    expect_released_once();
    EXPECT_EQ(heap.releases[0], nullptr);
    for (std::int32_t cell : heap.cells) EXPECT_EQ(cell, kUntouched);
}

TEST_F(Dialogue, RefusedBlockWritesTheFailureLineWhateverTheCount) {
    heap.refuse = true;
    for (const char* input : {"", "0", "-1", "abc", "2147483647", "1 2"}) {
        EXPECT_EQ(run(input), kPrompt + kFailure) << "input: " << input;
    }
}

// Records the output with a mark at every flush, so that each line can be
// seen to be flushed as soon as its line end is written.
class FlushLog : public std::streambuf {
public:
    std::string log;

protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) log += traits_type::to_char_type(ch);
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        log.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        log += "<flush>";
        return 0;
    }
};

TEST_F(Dialogue, FlushesEachLineRightAfterItsLineEnd) {
    FlushLog sink;
    std::ostream out(&sink);
    std::istringstream in("2 5 6");
    run_with_small_block(in, out);
    EXPECT_EQ(sink.log,
              "Ile liczb chcesz podac?\n<flush>"
              "podales nast. liczbe \n<flush>"
              "podales nast. liczbe \n<flush>");

    heap.refuse = true;
    sink.log.clear();
    std::istringstream refused_in("2 5 6");
    run_with_small_block(refused_in, out);
    EXPECT_EQ(sink.log, "Ile liczb chcesz podac?\n<flush>Nie moglem przydzielic pamieci\n<flush>");
}

TEST_F(Dialogue, WritesEachLineBeforeReadingWhatFollowsIt) {
    // Notes, for each input byte, the output written when that byte was
    // first asked for.
    class WatchingInput : public std::streambuf {
    public:
        explicit WatchingInput(const std::ostringstream& out) : out_(out) {}
        std::vector<std::pair<char, std::string>> seen;

    protected:
        int_type underflow() override {
            if (next_ >= input_.size()) return traits_type::eof();
            current_ = input_[next_++];
            seen.emplace_back(current_, out_.str());
            setg(&current_, &current_, &current_ + 1);
            return traits_type::to_int_type(current_);
        }

    private:
        const std::ostringstream& out_;
        std::string input_ = "2 7 8";
        std::size_t next_ = 0;
        char current_ = 0;
    };

    std::ostringstream out;
    WatchingInput source(out);
    std::istream in(&source);
    run_with_small_block(in, out);
    std::string seen_at_digits;
    for (const auto& [byte, output] : source.seen)
        if (byte != ' ') seen_at_digits += byte + std::string(":") + output + "|";
    EXPECT_EQ(seen_at_digits, "2:" + kPrompt + "|7:" + kPrompt + kNumber + "|8:" + kPrompt +
                                  kNumber + kNumber + "|");
}

TEST(HeapStorage, TheBlockIsFourBytesShortOfFourGibibytes) {
    EXPECT_EQ(number_entry::kBlockBytes, 4294967292u);
}

TEST(HeapStorage, ServesAZeroByteRequestAndReleasesNull) {
    void* small = number_entry::request_from_heap(0);
    EXPECT_NE(small, nullptr);
    number_entry::release_to_heap(small);
    number_entry::release_to_heap(nullptr);
}

}  // namespace
