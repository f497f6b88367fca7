#include "PluginEditor.h"

using SeedEntry = ZavromelAudioProcessorEditor::MainView::SeedEntry;

SeedEntry::SeedEntry() = default;

SeedEntry::~SeedEntry()
{
    if (auto* parent = watchedParent.getComponent())
        parent->removeMouseListener (&pressWatcher);
}

void SeedEntry::insertTextAtCaret (const juce::String& textToInsert)
{
    // The framework replaces the selection with whatever the filter leaves, even nothing: a refused
    // letter would wipe the seed that is selected when the entry takes the focus.
    if (textToInsert.isNotEmpty())
        if (auto* filter = getInputFilter())
            if (filter->filterNewText (*this, textToInsert).isEmpty())
                return;

    juce::TextEditor::insertTextAtCaret (textToInsert);
}

void SeedEntry::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);

    // The framework hands the focus back when the window gets it again; when a press elsewhere in the
    // window brought it back, that press has ended the edit.
    const bool refuse = keepFocusAway && cause == focusChangedDirectly;
    lostWithWindow = keepFocusAway = false;

    if (refuse)
        giveAwayKeyboardFocus();
}

void SeedEntry::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);

    // Left behind, the selection would still be drawn, faded, over the seed.
    setCaretPosition (getTotalNumChars());

    auto* peer = getPeer();
    lostWithWindow = peer != nullptr && ! peer->isFocused();
    keepFocusAway = false;
}

void SeedEntry::parentHierarchyChanged()
{
    juce::TextEditor::parentHierarchyChanged();

    auto* parent = getParentComponent();
    if (parent == watchedParent.getComponent())
        return;

    if (auto* previous = watchedParent.getComponent())
        previous->removeMouseListener (&pressWatcher);

    // Presses on the parent's own painting (backdrop, captions, preview) and on children that never
    // take the keyboard focus leave the focus where it is, so the entry watches them all itself.
    watchedParent = parent;
    if (parent != nullptr)
        parent->addMouseListener (&pressWatcher, true);
}

void SeedEntry::parentMouseDown (const juce::MouseEvent& e)
{
    if (e.originalComponent == this || isParentOf (e.originalComponent))
        return;

    keepFocusAway = lostWithWindow;
    giveAwayKeyboardFocus();

    // The framework reports a focus loss through the message loop; the typed digits go now, also when
    // the press went to a control that took the focus first.
    if (onFocusLost != nullptr)
        onFocusLost();
}
