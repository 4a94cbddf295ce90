/*
 * Checks how a SavedTrackingStore keeps packages as one JSON array under a single defaults key.
 * The fixture joins a hand-moved clock, in-memory defaults and the store, so a test can plant raw
 * text, act through the store and then compare both the returned values and the stored bytes. Time
 * passes only when a test advances the clock, which makes dates and ordering exact. A second suite
 * swaps in defaults whose writes throw, to see the failure come back as a value.
 */
#include "TrackingFeature/SavedTrackingStore.hpp"

#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;

// Kept as a std::string so that tests can append ".unreadable" to reach the value that was set
// aside.
const std::string key(savedTrackingsKey);

class SavedTrackingStoreTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the store already exists, but the time is set
    // before a test makes its first save.
    SavedTrackingStoreTest() { clock.setWallTime(referenceDate + 1000s); }

    // Writes bytes past the store, which is how tests plant content that the store itself would
    // not produce.
    void storeText(const std::string& text) {
        defaults.setData(key, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // A missing value reads as empty text, and storedJson then throws, because empty text is not
    // valid JSON.
    [[nodiscard]] std::string storedText() const {
        const auto data = defaults.dataValue(key).value_or(std::vector<std::uint8_t>{});
        return {data.begin(), data.end()};
    }
    [[nodiscard]] nlohmann::json storedJson() const { return nlohmann::json::parse(storedText()); }

    // std::get throws when the save returned a failure, so a test using this helper stops there
    // instead of going on with a wrong package.
    SavedTrackingPackage saved(std::string_view number, std::string_view display,
                               const std::optional<std::string>& name = std::nullopt) {
        return std::get<SavedTrackingPackage>(saved_.save(number, display, name));
    }

    // The clock and defaults must be declared before saved_, since members are built in
    // declaration order and saved_ is constructed from both.
    FakeClock clock;
    InMemoryUserDefaultsStore defaults;
    SavedTrackingStore saved_{defaults, clock};
};

TEST_F(SavedTrackingStoreTest, FirstSaveStoresOnePackageWithEqualDates) {
    EXPECT_TRUE(saved_.packages().empty());
    const auto package = saved("RR123456789AR", "RR-123456789-AR", "  libros ");
    EXPECT_EQ(package.id, "correo-argentino:RR123456789AR");
    EXPECT_EQ(package.name, "libros");
    EXPECT_EQ(package.createdAt, package.updatedAt);
    // An exact text comparison: the array holds the encoded package with no spaces or line breaks
    // around it.
    EXPECT_EQ(storedText(), "[" + encodedSavedTrackingPackage(package) + "]");
    EXPECT_EQ(saved_.packages(), std::vector{package});
}

TEST_F(SavedTrackingStoreTest, SavingAnotherSpellingReplacesThePackageAndMovesItFirst) {
    const auto first = saved("RR123456789AR", "RR-123456789-AR", "libros");
    clock.advance(5s);
    const auto other = saved("123456789", "123456789");
    clock.advance(5s);
    // Lower case, spaces and dashes reduce to the same number, so the id matches the first save.
    // The blank name counts as no name and clears "libros" rather than keeping it.
    const auto again = saved("rr 123-456-789 ar", "RR-123456789-AR", "   ");
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.createdAt, first.createdAt);
    EXPECT_GT(again.updatedAt, first.updatedAt);
    EXPECT_EQ(again.name, std::nullopt);
    // The last update decides the order: again was saved at 1010 s and other at 1005 s, so again
    // comes first although its creation date is the oldest.
    EXPECT_EQ(saved_.packages(), (std::vector{again, other}));
    EXPECT_EQ(saved_.packageForTrackingNumber("RR123456789ar"), again);
    EXPECT_EQ(saved_.packageForTrackingNumber("999999999"), std::nullopt);
}

TEST_F(SavedTrackingStoreTest, RenameAndRemove) {
    const auto package = saved("123456789", "123456789", "caja");
    clock.advance(1s);
    // A name of only white space removes the name, and the rename still moves updatedAt by the
    // second that has passed.
    const auto renamed = saved_.rename(package.id, " \n ");
    ASSERT_TRUE(std::holds_alternative<SavedTrackingPackage>(renamed));
    EXPECT_EQ(std::get<SavedTrackingPackage>(renamed).name, std::nullopt);
    EXPECT_EQ(std::get<SavedTrackingPackage>(renamed).updatedAt, package.updatedAt + 1s);
    // Taken before the refused rename, to show that an unknown id leaves the stored bytes
    // untouched.
    const auto before = storedText();
    EXPECT_EQ(saved_.rename("correo-argentino:000", "x"), SavedTrackingChange(SavedTrackingFailure::noSuchPackage));
    EXPECT_EQ(storedText(), before);
    EXPECT_EQ(saved_.remove(package.id), std::nullopt);
    // Removing the last package leaves an empty array under the key, not a missing value.
    EXPECT_EQ(storedText(), "[]");
}

TEST_F(SavedTrackingStoreTest, EqualTimesKeepStoredOrderAndForeignElementsAreDropped) {
    const auto element = [](const char* id, const char* provider, double updatedAt) {
        return nlohmann::json{{"id", id},
                              {"provider", provider},
                              {"trackingNumber", "123456789"},
                              {"displayTrackingNumber", "123456789"},
                              {"createdAt", 0.0},
                              {"updatedAt", updatedAt}};
    };
    // c is newest at 9.0 and comes first; b and a tie at 5.0 and stay in stored order. d has
    // another provider and the last element has an empty id, so neither is listed.
    storeText(nlohmann::json::array({element("b", "correo-argentino", 5.0), element("a", "correo-argentino", 5.0),
                                     element("c", "correo-argentino", 9.0), element("d", "other", 9.0),
                                     element("", "correo-argentino", 9.0)})
                  .dump());
    std::vector<std::string> ids;
    for (const auto& package : saved_.packages()) {
        ids.push_back(package.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "b", "a"}));
    // Removing an unknown id succeeds and still writes the list back, which is when the two
    // dropped elements leave storage: five become three.
    EXPECT_EQ(saved_.remove("none"), std::nullopt);
    EXPECT_EQ(storedJson().size(), 3U);
}

TEST_F(SavedTrackingStoreTest, UnreadableElementsAreKeptAfterTheReadableOnes) {
    // It has the right provider but lacks the numbers and dates, so it can't be decoded, yet it
    // isn't foreign either and must survive a write.
    const nlohmann::json unreadable = {{"id", "x"}, {"provider", "correo-argentino"}};
    storeText(nlohmann::json::array({unreadable}).dump());
    EXPECT_TRUE(saved_.packages().empty());
    const auto package = saved("123456789", "123456789");
    EXPECT_EQ(storedJson(),
              nlohmann::json::array({nlohmann::json::parse(encodedSavedTrackingPackage(package)), unreadable}));
    EXPECT_EQ(saved_.packages(), std::vector{package});
}

TEST_F(SavedTrackingStoreTest, ValueThatIsNoArrayIsMovedAsideBeforeTheFirstWrite) {
    // The second text is valid JSON but an object, so it shows that parsing alone is not enough:
    // the value has to be an array.
    for (const std::string stored : {"not json", R"({"id":"x"})"}) {
        SCOPED_TRACE(stored);
        // Clears the copy left by the previous pass; otherwise the check that reading alone moves
        // nothing aside would fail on the second text.
        defaults.remove(key + ".unreadable");
        storeText(stored);
        EXPECT_TRUE(saved_.packages().empty());
        EXPECT_FALSE(defaults.contains(key + ".unreadable"));
        const auto package = saved("123456789", "123456789");
        const auto aside = defaults.dataValue(key + ".unreadable");
        EXPECT_EQ(aside, std::vector<std::uint8_t>(stored.begin(), stored.end()));
        EXPECT_EQ(saved_.packages(), std::vector{package});
    }
}

// A store whose every write fails, as a full disk would make it.
class FailingUserDefaultsStore final : public UserDefaultsStore {
public:
    FailingUserDefaultsStore() : UserDefaultsStore(nlohmann::json::object()) {}

private:
    // Throws in place of saving, so the store has to turn the exception into writeFailed for its
    // caller.
    void persist(const nlohmann::json&) override { throw std::runtime_error("disk full"); }
};

TEST(SavedTrackingStoreFailureTest, WritesThatFailAreReported) {
    FakeClock clock;
    FailingUserDefaultsStore defaults;
    const SavedTrackingStore store(defaults, clock);
    EXPECT_EQ(store.save("123456789", "123456789", std::nullopt),
              SavedTrackingChange(SavedTrackingFailure::writeFailed));
    // Nothing is stored here, yet the removal reports a failure, because it writes even when no
    // package matches.
    EXPECT_EQ(store.remove("correo-argentino:123456789"), SavedTrackingFailure::writeFailed);
}

} // namespace
} // namespace kestrovane
