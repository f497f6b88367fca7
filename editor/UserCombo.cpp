#include "PluginEditor.h"

using UserCombo = ZavromelAudioProcessorEditor::MainView::UserCombo;

UserCombo::~UserCombo() = default;

bool UserCombo::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    // With a modifier the key belongs to the parents (host shortcuts and the like).
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const int code = key.getKeyCode();
    int step = 0;

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::leftKey)
        step = -1;
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::rightKey)
        step = 1;

    if (step != 0)
    {
        // No wrap-around: stepping past either end keeps the selection.
        int i = getSelectedItemIndex() + step;
        i = i < 0 ? 0 : juce::jmin (i, getNumItems() - 1);

        if (i >= 0 && i < getNumItems())
            selectByUser (getItemId (i));

        return true;
    }

    // The framework's combo opens its popup for Return unless it is already showing.
    if (code == juce::KeyPress::returnKey)
        return juce::ComboBox::keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    return false;
}

void UserCombo::selectByUser (int itemId)
{
    if (itemId == 0 || itemId == getSelectedId())
        return;

    // Synchronous, so an attached parameter already holds the new choice when userChange runs.
    setSelectedId (itemId, juce::sendNotificationSync);

    if (userChange != nullptr)
        userChange();
}

juce::PopupMenu UserCombo::makePopupMenu() const
{
    juce::PopupMenu menu (*getRootMenu());
    const int selectedId = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();

        if (item.itemID != 0)
            item.isTicked = item.itemID == selectedId;
    }

    return menu;
}

juce::PopupMenu::Options UserCombo::makePopupOptions()
{
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withMinimumWidth (getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (getHeight());
}

void UserCombo::showPopup()
{
    if (! isEnabled())
        return;

    // Without a display a menu window cannot be placed (JUCE would crash); end the popup state instead.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        hidePopup();
        return;
    }

    auto menu = makePopupMenu();
    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (makePopupOptions(),
                        [weak = juce::Component::SafePointer<UserCombo> (this)] (int result) { onPopupResult (weak, result); });
}

void UserCombo::onPopupResult (juce::Component::SafePointer<UserCombo> combo, int result)
{
    if (combo == nullptr)
        return;

    // Ends the popup-active state so that the next click or Return opens the menu again.
    combo->hidePopup();

    if (result != 0)
        combo->selectByUser (result);
}
