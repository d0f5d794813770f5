// Message maps and command routing with plain targets: which handler a command
// reaches, in which order the route is asked, and what the update rule does.
#include "platform/core/cmdroute.h"
#include "platform/core/cmdtarget.h"
#include "platform/core/cmdui.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Command ids shared by the maps and tests below. Each named target's map handles kOpen, and
// Base's map handles the kRangeFirst..kRangeLast range.
constexpr UINT kOpen = 100;
constexpr UINT kSave = 101;
constexpr UINT kPrint = 102;  // nobody handles it
constexpr UINT kRangeFirst = 200;
constexpr UINT kRangeLast = 203;
// The update rows expect this id never to be enabled or disabled, whether or not the disable rule
// is on.
constexpr UINT kSystem = 0xF060;

// Each handler appends "<object name>.<handler>", so one vector shows which object ran, which
// class's handler ran, and in what order. It is cleared in SetUp and before each row.
std::vector<std::string> g_calls;

class Base : public CCmdTarget {
public:
    static const CMessageMap messageMap;
    // Each class returns its own static map. The map's first argument links it to the base class's
    // map, which is how a Base entry serves a Derived object when Derived's own entries miss.
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    void OnOpen() { g_calls.push_back(name + ".Base::OnOpen"); }
    bool OnRange(UINT id)
    {
        g_calls.push_back(name + ".OnRange" + std::to_string(id));
        // Returning false declines the command; the table expects the route then asks the next
        // target, and 203 then ends unhandled after both targets decline.
        return id != kRangeLast;  // declines the last one
    }
    std::string name;
};

// clang-format off
const CMessageMap Base::messageMap{&CCmdTarget::messageMap, {
    Command<&Base::OnOpen>(kOpen),
    CommandRange<&Base::OnRange>(kRangeFirst, kRangeLast),
}};
// clang-format on

class Derived : public Base {
public:
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    void OnOpen() { g_calls.push_back(name + ".Derived::OnOpen"); }
    void OnSave() { g_calls.push_back(name + ".OnSave"); }
    void OnUpdateSave(CCmdUI* ui)
    {
        g_calls.push_back(name + ".OnUpdateSave");
        // The last update handler to run sets the state. With passOn set, the next target's
        // handler also runs, so first's true is overwritten by third's false.
        ui->Enable(saveEnabled);
        if (passOn)
            ui->ContinueRouting();
    }
    bool saveEnabled = true;
    bool passOn = false;
};

// clang-format off
const CMessageMap Derived::messageMap{&Base::messageMap, {
    Command<&Derived::OnOpen>(kOpen),
    Command<&Derived::OnSave>(kSave),
    UpdateCommand<&Derived::OnUpdateSave>(kSave),
}};
// clang-format on

class Plain : public CCmdTarget {};

// empty has only CCmdTarget's map, first is a Derived and second a Base. The names let g_calls
// tell them apart.
class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        first.name = "first";
        second.name = "second";
    }
    Plain empty;
    Derived first;
    Base second;
};

TEST_F(RoutingTest, FirstMapOnTheRouteThatNamesTheCommandHandlesIt)
{
    struct Row {
        const char* name;
        std::vector<CCmdTarget*> route;
        UINT id;
        bool handled;
        std::vector<std::string> calls;
    };
    // The route is asked in order, and the first target whose map names the id handles it. That is
    // why second, placed before first, takes kOpen.
    const std::vector<Row> rows = {
        {"the derived map wins over its base", {&first}, kOpen, true, {"first.Derived::OnOpen"}},
        {"an object without entries passes it on", {&empty, &second}, kOpen, true, {"second.Base::OnOpen"}},
        {"the earlier target wins", {&second, &first}, kOpen, true, {"second.Base::OnOpen"}},
        {"a base entry serves a derived object", {&first}, kRangeFirst + 1, true, {"first.OnRange201"}},
        {"a declining range handler passes it on",
         {&first, &second},
         kRangeLast,
         false,
         {"first.OnRange203", "second.OnRange203"}},
        {"nobody names it", {&empty, &first, &second}, kPrint, false, {}},
        {"null targets are skipped", {nullptr, &second}, kOpen, true, {"second.Base::OnOpen"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_calls.clear();
        EXPECT_EQ(AfxRouteCommand(row.route, row.id), row.handled);
        EXPECT_EQ(g_calls, row.calls);
    }
}

TEST_F(RoutingTest, UpdateRuleEnablesWhatIsHandledAndDisablesWhatIsNot)
{
    struct Row {
        const char* name;
        UINT id;
        bool disableIfUnhandled;
        std::optional<bool> enabled;
    };
    // enabled() stays unset when nothing enabled or disabled the command. With the rule off, an
    // unhandled command is left unset instead of disabled, as status panes need.
    const std::vector<Row> rows = {
        {"handled, no update handler: enabled", kOpen, true, true},
        {"handled, no update handler, rule off: left alone", kOpen, false, std::nullopt},
        {"update handler decides", kSave, true, true},
        {"nobody handles it: disabled", kPrint, true, false},
        {"nobody handles it, rule off (status panes)", kPrint, false, std::nullopt},
        {"system commands are left alone", kSystem, true, std::nullopt},
    };
    const std::vector<CCmdTarget*> route = {&empty, &first, &second};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCmdUI ui(row.id);
        AfxUpdateCommand(route, ui, row.disableIfUnhandled);
        EXPECT_EQ(ui.enabled(), row.enabled);
    }
}

// What a route's maps say about a command is remembered per kind of route:
// each row is asked twice in a row, and routes of the same kind but other
// objects, or of another kind, must still reach their own handlers.
TEST_F(RoutingTest, RepeatedUpdatesReachTheHandlersOfTheRouteAskedEachTime)
{
    Derived third;
    third.name = "third";
    third.saveEnabled = false;
    struct Row {
        const char* name;
        std::vector<CCmdTarget*> route;
        std::optional<bool> enabled;
        std::vector<std::string> calls;
    };
    const std::vector<Row> rows = {
        {"the derived object updates it", {&first}, true, {"first.OnUpdateSave"}},
        {"another object of the same class", {&third}, false, {"third.OnUpdateSave"}},
        {"a target without an update handler is passed over", {&second, &third}, false, {"third.OnUpdateSave"}},
        {"nobody handles it", {&empty, &second}, false, {}},
        {"a handler that passes it on, then the next",
         {&first, &third},
         false,
         {"first.OnUpdateSave", "third.OnUpdateSave"}},
        {"null targets are skipped", {nullptr, &first}, true, {"first.OnUpdateSave"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the row expecting two calls needs first to pass the update on; every other row must
        // stop at its first handler.
        first.passOn = row.calls.size() == 2;
        // Asked twice because answers are remembered per kind of route; the second run must still
        // reach this route's own objects and give the same result.
        for (int time = 0; time < 2; ++time) {
            g_calls.clear();
            CCmdUI ui(kSave);
            AfxUpdateCommand(row.route, ui, true);
            EXPECT_EQ(ui.enabled(), row.enabled) << "time " << time;
            EXPECT_EQ(g_calls, row.calls) << "time " << time;
        }
    }
}

TEST_F(RoutingTest, MenuCommandRunsOnlyWhenItsUpdateLeavesItEnabled)
{
    const std::vector<CCmdTarget*> route = {&first};
    first.saveEnabled = false;
    // The update runs first. Left disabled, the command handler is never called and the result is
    // false.
    EXPECT_FALSE(AfxExecuteCommand(route, kSave));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.OnUpdateSave"}));

    g_calls.clear();
    first.saveEnabled = true;
    EXPECT_TRUE(AfxExecuteCommand(route, kSave));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.OnUpdateSave", "first.OnSave"}));

    g_calls.clear();
    EXPECT_FALSE(AfxExecuteCommand(route, kPrint)) << "a command nobody handles is disabled, so it never runs";
}

TEST(RuntimeClass, KindOfFollowsTheBaseChain)
{
    // IsDerivedFrom follows the base chain upward only. Plain declares no runtime class of its
    // own, so it reports CCmdTarget's, and CCmdTarget cannot be created by class, returning
    // nullptr.
    EXPECT_TRUE(CCmdTarget::runtimeClass.IsDerivedFrom(&CObject::runtimeClass));
    EXPECT_FALSE(CObject::runtimeClass.IsDerivedFrom(&CCmdTarget::runtimeClass));
    Plain plain;
    EXPECT_TRUE(plain.IsKindOf(RuntimeClassOf<CCmdTarget>()));
    EXPECT_STREQ(plain.GetRuntimeClass()->m_lpszClassName, "CCmdTarget");
    EXPECT_EQ(CCmdTarget::runtimeClass.CreateObject(), nullptr) << "not creatable by class";
}

}  // namespace
