#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/reflect/json_fields.hpp"
#include "support/must.hpp"

namespace {

using engine::Color;
using engine::Vector3;
using nlohmann::json;
using testing_support::Must;

enum class Mood { Calm = 0, Angry = 2 };

struct Span {
    float min = 0;
    float max = 1;
    void Describe(engine::Fields& f) {
        f("min", min);
        f("max", max);
    }
};

class Sample : public engine::Record {
  public:
    bool flag = false;
    int count = 0;
    std::uint8_t small = 0;
    float speed = 0;
    double precise = 0;
    std::string title;
    Mood mood = Mood::Calm;
    engine::Vector2 size{0};
    Vector3 position{0};
    engine::Vector3Int cell{0};
    engine::Quaternion rotation{1, 0, 0, 0};
    Color tint;
    engine::Gradient gradient;
    engine::AnimationCurve curve;
    std::vector<int> numbers;
    std::vector<Span> spans;
    Span span;
    std::optional<float> limit;
    std::optional<int> retries = 3;
    engine::AssetRef<Sample> next;

    void Describe(engine::Fields& f) override {
        f("flag", flag);
        f("count", count);
        f("small", small);
        f("speed", speed);
        f("precise", precise);
        f("title", title);
        f("mood", mood);
        f("size", size);
        f("position", position);
        f("cell", cell);
        f("rotation", rotation);
        f("tint", tint);
        f("gradient", gradient);
        f("curve", curve);
        f("numbers", numbers);
        f("spans", spans);
        f("span", span);
        f("limit", limit);
        f("retries", retries);
        f("next", next);
    }
};

[[maybe_unused]] const bool FIELDS_TEST_REGISTERED = engine::RecordTypes::Register<Sample>("Sample");

struct Read {
    std::unique_ptr<engine::Record> record;
    engine::ContentProblems problems;
    Sample& sample() const { return Must(dynamic_cast<Sample*>(record.get())); }
};

Read ReadDocument(const json& document) {
    Read read;
    engine::FieldReadContext context;
    context.problems = &read.problems;
    context.file = "sample.record.json";
    read.record = engine::ReadRecord(document, context);
    return read;
}

const json EVERY_VALUE = json::parse(R"({
  "type": "Sample",
  "fields": {
    "flag": true, "count": -7, "small": 200, "speed": 0.1, "precise": 0.1, "title": "Pistol",
    "mood": 2, "size": [1.5, 2], "position": [1, 2, 3], "cell": [4, -5, 6],
    "rotation": [0, 0.70710677, 0, 0.70710677], "tint": [1, 0.5, 0.25, 0.75],
    "gradient": {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1}],
                 "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}], "mode": 1},
    "curve": {"keys": [{"time": 0, "value": 0, "inSlope": 0, "outSlope": 2},
                       {"time": 1, "value": 1, "inSlope": 0.5, "outSlope": 0}]},
    "numbers": [3, 1, 2], "spans": [{"min": 1, "max": 2}, {"min": -1, "max": 0}],
    "span": {"min": 0.25, "max": 4}, "limit": 9.5, "retries": 5, "next": "OtherSample"
  }
})");

TEST(RecordFields, EveryKindOfValueRoundTripsThroughJson) {
    Read read = ReadDocument(EVERY_VALUE);
    ASSERT_NE(read.record, nullptr);
    EXPECT_TRUE(read.problems.empty()) << read.problems.all().front().Text();

    Sample& s = read.sample();
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, -7);
    EXPECT_EQ(s.small, 200);
    EXPECT_FLOAT_EQ(s.speed, 0.1f);
    EXPECT_EQ(s.mood, Mood::Angry);
    EXPECT_EQ(s.cell, engine::Vector3Int(4, -5, 6));
    EXPECT_EQ(s.tint, Color(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(s.gradient.mode, engine::Gradient::Mode::Fixed);
    EXPECT_FLOAT_EQ(s.curve.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(s.numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(s.spans.size(), 2u);
    EXPECT_FLOAT_EQ(s.spans[1].min, -1.0f);
    EXPECT_EQ(s.limit, 9.5f);
    EXPECT_EQ(s.retries, 5);
    // Without a loader the address stays unresolved.
    EXPECT_EQ(s.next.address(), "OtherSample");
    EXPECT_EQ(s.next.get(), nullptr);

    EXPECT_EQ(engine::WriteRecord(s), EVERY_VALUE);
}

TEST(RecordFields, DefaultsRoundTripAndAnEmptyOptionalIsLeftOut) {
    Sample defaults;
    json written = engine::WriteRecord(defaults);
    EXPECT_FALSE(written["fields"].contains("limit"));
    EXPECT_EQ(written["fields"]["retries"], 3);
    EXPECT_TRUE(written["fields"]["next"].is_null());
    Read again = ReadDocument(written);
    ASSERT_NE(again.record, nullptr);
    EXPECT_TRUE(again.problems.empty());
    EXPECT_EQ(engine::WriteRecord(again.sample()), written);
}

TEST(RecordFields, AbsentFieldsKeepTheirDefaultsAndNullEmptiesAnOptional) {
    json document = {{"type", "Sample"}, {"fields", {{"retries", nullptr}, {"count", 4}}}};
    Read read = ReadDocument(document);
    ASSERT_NE(read.record, nullptr);
    EXPECT_EQ(read.sample().count, 4);
    EXPECT_EQ(read.sample().title, "");
    EXPECT_FALSE(read.sample().retries.has_value());
}

TEST(RecordFields, RotationsMayBeAuthoredAsEulerDegrees) {
    Read read = ReadDocument({{"type", "Sample"}, {"fields", {{"rotation", {10, 90, 0}}}}});
    ASSERT_NE(read.record, nullptr);
    EXPECT_LT(engine::math::Angle(read.sample().rotation, engine::math::Euler(10, 90, 0)), 0.01f);
}

TEST(RecordFields, CurveKeysAreKeptInTimeOrder) {
    Read read = ReadDocument(json::parse(R"({"type": "Sample", "fields": {"curve": {"keys": [
        {"time": 1, "value": 5}, {"time": 0, "value": 1}]}}})"));
    ASSERT_NE(read.record, nullptr);
    EXPECT_FLOAT_EQ(read.sample().curve.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(read.sample().curve.Evaluate(-1.0f), 1.0f);
}

struct BadField {
    const char* fields;
    const char* field;
    const char* message;
};

class RecordFieldProblems : public ::testing::TestWithParam<BadField> {};

TEST_P(RecordFieldProblems, AreReportedWithFileAndFieldWhileTheRestIsRead) {
    const BadField& bad = GetParam();
    json fields = json::parse(bad.fields);
    fields["title"] = "still read";
    Read read = ReadDocument({{"type", "Sample"}, {"fields", fields}});
    ASSERT_NE(read.record, nullptr);
    EXPECT_EQ(read.sample().title, "still read");
    ASSERT_EQ(read.problems.size(), 1u);
    const engine::ContentProblem& p = read.problems.all().front();
    EXPECT_EQ(p.file, "sample.record.json");
    EXPECT_EQ(p.field, bad.field);
    EXPECT_NE(p.message.find(bad.message), std::string::npos) << p.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFieldProblems,
    ::testing::Values(BadField{R"({"count": "many"})", "fields.count",
                               "expected a whole number, found a string"},
                      BadField{R"({"count": 1.5})", "fields.count", "expected a whole number"},
                      BadField{R"({"small": 300})", "fields.small", "out of range 0..255"},
                      BadField{R"({"flag": 1})", "fields.flag", "expected a bool"},
                      BadField{R"({"position": [1, 2]})", "fields.position", "expected 3 values, found 2"},
                      BadField{R"({"tint": "red"})", "fields.tint", "expected a list"},
                      BadField{R"({"spans": [{"min": 0, "mx": 1}]})", "fields.spans[0].mx", "unknown field"},
                      BadField{R"({"numbers": [1, "two"]})", "fields.numbers[1]", "expected a whole number"},
                      BadField{R"({"speeed": 2})", "fields.speeed", "unknown field"},
                      BadField{R"({"next": 5})", "fields.next", "expected an address or null"}));

TEST(RecordFields, NumbersOutsideTheirFieldsRangeAreProblemsAndKeepTheDefault) {
    struct Case {
        const char* name;
        json fields;
        const char* field;
        const char* message;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"beyond the largest float",
         {{"speed", 3.5e38}},
         "fields.speed",
         "3.5e+38 is beyond the range of a float"},
        {"beyond the lowest float", {{"speed", -1e300}}, "fields.speed", "beyond the range of a float"},
        {"a nested float", {{"span", {{"max", 1e39}}}}, "fields.span.max", "beyond the range of a float"},
        {"an optional int", {{"retries", 4294967296LL}}, "fields.retries", "out of range"},
        {"a list's float", {{"position", {0, 4e38, 0}}}, "fields.position[1]", "beyond the range of a float"},
        {"infinity", {{"precise", inf}}, "fields.precise", "expected a finite number, found inf"},
        {"minus infinity", {{"speed", -inf}}, "fields.speed", "expected a finite number"},
        {"NaN", {{"precise", std::nan("")}}, "fields.precise", "expected a finite number"},
        {"beyond an int", {{"count", 2147483648LL}}, "fields.count", "out of range -2147483648..2147483647"},
        {"below an int", {{"count", -2147483649LL}}, "fields.count", "out of range"},
        {"beyond 64 bits", json::parse(R"({"count": 99999999999999999999})"), "fields.count",
         "expected a whole number, found a number"},
    };
    Sample defaults;
    for (const Case& c : cases) {
        Read read = ReadDocument({{"type", "Sample"}, {"fields", c.fields}});
        ASSERT_NE(read.record, nullptr) << c.name;
        ASSERT_EQ(read.problems.size(), 1u) << c.name;
        const engine::ContentProblem& p = read.problems.all().front();
        EXPECT_EQ(p.file, "sample.record.json") << c.name;
        EXPECT_EQ(p.field, c.field) << c.name;
        EXPECT_NE(p.message.find(c.message), std::string::npos) << c.name << ": " << p.message;
        EXPECT_EQ(engine::WriteRecord(read.sample()), engine::WriteRecord(defaults)) << c.name;
    }
}

TEST(RecordFields, EdgeNumbersWriteBackAndReadBackEqual) {
    const float largest = std::numeric_limits<float>::max();
    const float denormal = std::numeric_limits<float>::denorm_min();
    Sample edges;
    edges.count = std::numeric_limits<int>::min();
    edges.small = 255;
    edges.speed = -0.0f;
    edges.precise = std::numeric_limits<double>::max();
    edges.position = {largest, -largest, denormal};
    edges.numbers = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0};
    edges.limit = -denormal;
    edges.spans = {{-largest, largest}, {denormal, std::numeric_limits<float>::min()}};

    json written = engine::WriteRecord(edges);
    Read again = ReadDocument(json::parse(written.dump()));
    ASSERT_NE(again.record, nullptr);
    EXPECT_TRUE(again.problems.empty()) << again.problems.all().front().Text();
    const Sample& s = again.sample();
    EXPECT_EQ(s.count, edges.count);
    EXPECT_EQ(s.small, 255);
    EXPECT_TRUE(s.speed == 0.0f && std::signbit(s.speed));
    EXPECT_EQ(s.precise, edges.precise);
    EXPECT_EQ(s.position, edges.position);
    EXPECT_EQ(s.numbers, edges.numbers);
    EXPECT_EQ(s.limit, edges.limit);
    ASSERT_EQ(s.spans.size(), 2u);
    EXPECT_EQ(s.spans[0].min, -largest);
    EXPECT_EQ(s.spans[0].max, largest);
    EXPECT_EQ(s.spans[1].min, denormal);
    EXPECT_EQ(s.spans[1].max, std::numeric_limits<float>::min());
    EXPECT_EQ(engine::WriteRecord(again.sample()).dump(), written.dump());
}

TEST(RecordDocuments, ThatCantMakeARecordGiveNoneAndSayWhy) {
    struct Case {
        json document;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {json::array(), "", "a record file holds an object"},
        {{{"fields", json::object()}}, "type", "a record names its type"},
        {{{"type", "NoSuchRecord"}}, "type", "unknown record type 'NoSuchRecord'"},
    };
    for (const Case& c : cases) {
        Read read = ReadDocument(c.document);
        EXPECT_EQ(read.record, nullptr) << c.document.dump();
        ASSERT_EQ(read.problems.size(), 1u) << c.document.dump();
        EXPECT_EQ(read.problems.all().front().field, c.field);
        EXPECT_NE(read.problems.all().front().message.find(c.message), std::string::npos);
    }
}

}  // namespace
