/*
 * Checks MainView's UserCombo without opening real menus. CountingCombo replaces showPopup with a
 * counter, so Return can be checked as a popup request. The static onPopupResult is then called by
 * hand with a combo pointer and an item ID to play the menu's answer: 0 for a dismissal, a plain
 * ID for a pick, and a dead pointer for a combo that has gone. userChange must fire only for
 * choices made with the keys or the popup, and only after an attached parameter already holds the
 * new value. onChange also fires for host changes.
 */
#include "MessageLoop.h"
#include "ParameterHelpers.h"
#include "PluginEditor.h"

#include <gtest/gtest.h>

using UserCombo = ZavromelAudioProcessorEditor::MainView::UserCombo;

namespace
{
// Counts popups instead of opening menus, which cannot be shown headless.
struct CountingCombo : UserCombo
{
    // It only counts and never calls onPopupResult, so the combo stays popup-active until a test
    // passes it a result.
    void showPopup() override { ++popups; }
    int popups = 0;
};

void fill (juce::ComboBox& combo, int numItems)
{
    for (int i = 0; i < numItems; ++i)
        combo.addItem ("item " + juce::String (i + 1), i + 1);
}

bool hasDisplay()
{
    // A null primary display means no screen is attached, and that decides whether the headless
    // popup test runs.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
} // namespace

// In a four-item combo, up and left step back and down and right step forward, stopping at indices
// 0 and 3 without wrapping while still consuming the key. From -1 (nothing selected) either arrow
// picks index 0. Arrows with shift, ctrl or alt, Return with alt, 'a' and space are passed on with
// no change.
TEST (UserCombo, ArrowKeysStepWithoutWrapAndModifiedKeysPassOn)
{
    using K = juce::KeyPress;
    const auto shift = juce::ModifierKeys::shiftModifier;
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto alt = juce::ModifierKeys::altModifier;

    struct Case { int startIndex; int key; int mods; int expectedIndex; bool consumed; int userChanges; };
    const Case cases[] {
        { 0, K::upKey, 0, 0, true, 0 },
        { 0, K::leftKey, 0, 0, true, 0 },
        { 3, K::downKey, 0, 3, true, 0 },
        { 3, K::rightKey, 0, 3, true, 0 },
        { 1, K::downKey, 0, 2, true, 1 },
        { 1, K::rightKey, 0, 2, true, 1 },
        { 2, K::upKey, 0, 1, true, 1 },
        { 2, K::leftKey, 0, 1, true, 1 },
        { -1, K::downKey, 0, 0, true, 1 },
        { -1, K::upKey, 0, 0, true, 1 },
        { 1, K::downKey, shift, 1, false, 0 },
        { 1, K::upKey, ctrl, 1, false, 0 },
        { 1, K::rightKey, alt, 1, false, 0 },
        { 1, K::returnKey, alt, 1, false, 0 },
        { 1, 'a', 0, 1, false, 0 },
        { 1, K::spaceKey, 0, 1, false, 0 },
    };

    for (const auto& c : cases)
    {
        CountingCombo combo;
        fill (combo, 4);
        combo.setSelectedItemIndex (c.startIndex, juce::dontSendNotification);

        int userChanges = 0, changes = 0;
        combo.userChange = [&] { ++userChanges; };
        combo.onChange = [&] { ++changes; };

        const bool consumed = combo.keyPressed (K (c.key, c.mods, 0));

        SCOPED_TRACE (testing::Message() << "start " << c.startIndex << " key " << c.key << " mods " << c.mods);
        EXPECT_EQ (consumed, c.consumed);
        EXPECT_EQ (combo.getSelectedItemIndex(), c.expectedIndex);
        EXPECT_EQ (userChanges, c.userChanges);
        // Each user step is expected to fire onChange too, and nothing else changes the combo
        // here, so both counters must match.
        EXPECT_EQ (changes, c.userChanges);
        EXPECT_FALSE (combo.isPopupActive());
    }
}

// With no items the arrows are still consumed, but the index stays -1 and no user change is
// reported.
TEST (UserCombo, ArrowKeysOnAnEmptyComboAreConsumed)
{
    CountingCombo combo;
    int userChanges = 0;
    combo.userChange = [&] { ++userChanges; };

    EXPECT_TRUE (combo.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_TRUE (combo.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (combo.getSelectedItemIndex(), -1);
    EXPECT_EQ (userChanges, 0);
}

TEST (UserCombo, ReturnOpensThePopupOnceUntilItsResultArrives)
{
    CountingCombo combo;
    fill (combo, 4);
    combo.setSelectedId (2, juce::dontSendNotification);
    int userChanges = 0;
    combo.userChange = [&] { ++userChanges; };

    const juce::KeyPress returnKey (juce::KeyPress::returnKey);
    // The second Return, made while the popup is active, is consumed without another showPopup.
    // Pumping messages lets any posted work run first, so popups must still read 1.
    EXPECT_TRUE (combo.keyPressed (returnKey));
    EXPECT_TRUE (combo.isPopupActive());
    EXPECT_TRUE (combo.keyPressed (returnKey));
    zavromel::test::pumpMessages (20);
    EXPECT_EQ (combo.popups, 1);

    // Dismissed: nothing changes, and Return opens the popup again.
    UserCombo::onPopupResult (&combo, 0);
    EXPECT_FALSE (combo.isPopupActive());
    EXPECT_EQ (combo.getSelectedId(), 2);
    EXPECT_TRUE (combo.keyPressed (returnKey));
    zavromel::test::pumpMessages (20);
    EXPECT_EQ (combo.popups, 2);

    // Picking the selected item changes nothing; another item is the user's choice.
    UserCombo::onPopupResult (&combo, 2);
    EXPECT_FALSE (combo.isPopupActive());
    EXPECT_EQ (userChanges, 0);

    // ID 4 differs from the selected ID 2, so it is applied and reported once as a user change.
    UserCombo::onPopupResult (&combo, 4);
    EXPECT_EQ (combo.getSelectedId(), 4);
    EXPECT_EQ (userChanges, 1);
}

TEST (UserCombo, PopupResultAfterTheComboIsGoneDoesNothing)
{
    // The result may arrive after the combo is deleted; the SafePointer then reads null, and both
    // it and a plain nullptr must be ignored without a crash.
    auto combo = std::make_unique<CountingCombo>();
    fill (*combo, 3);
    juce::Component::SafePointer<UserCombo> weak (combo.get());
    combo.reset();

    UserCombo::onPopupResult (weak, 2);
    UserCombo::onPopupResult (nullptr, 1);
}

TEST (UserCombo, ProgrammaticChangesNeverCallUserChange)
{
    UserCombo combo;
    fill (combo, 4);
    int userChanges = 0;
    combo.userChange = [&] { ++userChanges; };

    // A synchronous setSelectedId is a programmatic change. selectByUser with 0, or with the
    // already selected 3, reports nothing, so only selectByUser (1) counts.
    combo.setSelectedId (3, juce::sendNotificationSync);
    combo.selectByUser (0);
    combo.selectByUser (3);
    EXPECT_EQ (userChanges, 0);

    combo.selectByUser (1);
    EXPECT_EQ (userChanges, 1);
    EXPECT_EQ (combo.getSelectedId(), 1);
}

TEST (UserCombo, PopupMenuTicksTheSelectionInACopy)
{
    UserCombo combo;
    fill (combo, 3);
    juce::PopupMenu more;
    more.addItem (10, "ten");
    more.addItem (11, "eleven");
    combo.getRootMenu()->addSubMenu ("more", more);
    combo.setSelectedId (11, juce::dontSendNotification);

    // The menu returned is a copy of the root menu with submenus walked. Items with ID 0, such as
    // the submenu entry, are skipped, which leaves 3 + 2 = 5 real items, and only ID 11 may be
    // ticked.
    const auto menu = combo.makePopupMenu();
    int ticked = 0, items = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID == 0)
            continue;
        ++items;
        EXPECT_EQ (item.isTicked, item.itemID == 11) << item.itemID;
        ticked += item.isTicked ? 1 : 0;
    }

    EXPECT_EQ (items, 5);
    EXPECT_EQ (ticked, 1);

    // The combo's own menu is untouched.
    for (juce::PopupMenu::MenuItemIterator it (*combo.getRootMenu(), true); it.next();)
        EXPECT_FALSE (it.getItem().isTicked);
}

TEST (UserCombo, PopupOptionsMatchTheCombo)
{
    UserCombo combo;
    fill (combo, 4);
    combo.setSize (150, 33);
    combo.setSelectedId (3, juce::dontSendNotification);

    // The options anchor the menu on the combo: at least its 150 pixels wide, one column, items as
    // tall as its 33 pixels. They name no item to keep visible and none to preselect (0 for both),
    // although ID 3 is selected.
    const auto options = combo.makePopupOptions();
    EXPECT_EQ (options.getTargetComponent(), &combo);
    EXPECT_EQ (options.getMinimumWidth(), 150);
    EXPECT_EQ (options.getMaximumNumColumns(), 1);
    EXPECT_EQ (options.getStandardItemHeight(), 33);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 0);
    EXPECT_EQ (options.getInitiallySelectedItemId(), 0);
}

TEST (UserCombo, WithoutADisplayThePopupStateEnds)
{
    // Runs only headless. There the popup cannot open, so after pumping the combo must leave the
    // popup-active state, which would otherwise make later Return presses do nothing.
    if (hasDisplay())
        GTEST_SKIP() << "a display is present";

    UserCombo combo;
    fill (combo, 4);
    EXPECT_TRUE (combo.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    zavromel::test::pumpMessages (20);
    EXPECT_FALSE (combo.isPopupActive());
}

TEST (UserCombo, UserPickReachesTheParameterBeforeUserChange)
{
    ZavromelAudioProcessor processor;
    UserCombo combo;
    combo.addItemList (zavromel::genreChoices(), 1);
    // The attachment links the combo to the genre parameter with IDs starting at 1, so ID n stands
    // for parameter value n - 1. Down from ID 1 picks ID 2 and the handler reads 1.0; popup result
    // 5 reads 4.0; setting 6.0 from outside shows ID 7. onChange counts all three changes,
    // userChange only the first two.
    juce::AudioProcessorValueTreeState::ComboBoxAttachment attachment (processor.apvts, "genre", combo);

    std::vector<float> genreSeenByHandler;
    int changes = 0;
    combo.userChange = [&] { genreSeenByHandler.push_back (processor.apvts.getRawParameterValue ("genre")->load()); };
    combo.onChange = [&] { ++changes; };

    combo.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_EQ (genreSeenByHandler.size(), 1u);
    EXPECT_EQ (genreSeenByHandler[0], 1.0f);

    UserCombo::onPopupResult (&combo, 5);
    ASSERT_EQ (genreSeenByHandler.size(), 2u);
    EXPECT_EQ (genreSeenByHandler[1], 4.0f);

    // A change from the host moves the combo but is no user pick.
    zavromel::test::setParameter (processor, "genre", 6.0f);
    EXPECT_EQ (combo.getSelectedId(), 7);
    EXPECT_EQ (genreSeenByHandler.size(), 2u);
    EXPECT_EQ (changes, 3);
}
