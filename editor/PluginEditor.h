#pragma once

#include "AnimatedLayer.h"
#include "CachedLayer.h"
#include "PluginProcessor.h"
#include "ZavromelLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The plug-in's window: one main view laid out at 1140 x 772 and scaled as a whole to fill the editor.
class ZavromelAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ZavromelAudioProcessorEditor (ZavromelAudioProcessor&);
    ~ZavromelAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The window's one content component. It owns every control, is their parent, and sets the one
    // look and feel they all inherit. Controls refer to the processor and never own it.
    class MainView : public juce::Component,
                     public juce::DragAndDropContainer,
                     private juce::Timer
    {
    public:
        //==============================================================================
        // A diamond toggle bound to one processor lock (a parameter's or the seed's). It keeps no state:
        // it asks its getter every time it paints.
        class DiamondLock : public juce::Button
        {
        public:
            DiamondLock (std::function<bool()> getLocked, std::function<void (bool)> setLocked,
                         bool showLabel, juce::Colour accent);
            ~DiamondLock() override;

            void paintButton (juce::Graphics&, bool highlighted, bool down) override;

            // Flips the bound lock and repaints; installed as onClick.
            void toggleLock();

            std::function<bool()> getLocked;
            std::function<void (bool)> setLocked;
            bool showLabel = true;
            juce::Colour accent;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiamondLock)
        };

        //==============================================================================
        // A combo box stepped by the arrow keys, with its popup in the editor's style. userChange runs
        // only after a pick the user made (popup or arrow keys), never for changes made by attachments
        // or code.
        class UserCombo : public juce::ComboBox
        {
        public:
            UserCombo() = default;
            ~UserCombo() override;

            bool keyPressed (const juce::KeyPress&) override;
            void showPopup() override;

            // Applies a user's choice: selects synchronously (so attachments have moved their parameter)
            // and then calls userChange. Nothing for 0 or the current item.
            void selectByUser (int itemId);

            // Result callback of the popup; holds only a weak reference to the combo.
            static void onPopupResult (juce::Component::SafePointer<UserCombo> combo, int result);

            // The item menu with the current item ticked, and the options the popup is shown with.
            juce::PopupMenu makePopupMenu() const;
            juce::PopupMenu::Options makePopupOptions();

            std::function<void()> userChange;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserCombo)
        };

        //==============================================================================
        // One selector column: caption, width, combo and labelled lock. The lock goes before the combo.
        struct SelectorRow
        {
            juce::String caption;
            int width = 0;
            UserCombo combo;
            std::unique_ptr<DiamondLock> lock;
            juce::Rectangle<int> captionArea;
        };

        //==============================================================================
        // Shows and flips the lock of one bar; reads the processor's flag whenever it paints.
        class BarChip : public juce::Button
        {
        public:
            BarChip (ZavromelAudioProcessor& processor, int index);
            ~BarChip() override;

            void paintButton (juce::Graphics&, bool highlighted, bool down) override;

            // Flips the bar's lock flag (indices 0..7 only) and repaints.
            void toggleBarLock();

            ZavromelAudioProcessor* processor = nullptr;
            int index = 0;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarChip)
        };

        //==============================================================================
        // A rotary knob bound to one parameter, with its value as a percentage, its caption and an
        // unlabelled lock over the top-right corner.
        class TLKnob : public juce::Component
        {
        public:
            TLKnob (ZavromelAudioProcessor& processor, const juce::String& caption,
                    const juce::String& parameterId, juce::Colour accent);
            ~TLKnob() override;

            void paint (juce::Graphics&) override;
            void resized() override;

            // "50 %": value x 100, halves to the even neighbour.
            static juce::String valueText (double value);

            juce::Slider slider;
            juce::String caption;
            std::unique_ptr<DiamondLock> lock;
            std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TLKnob)
        };

        //==============================================================================
        // Outlined text button without a fill; its text is its name and is drawn upper-cased.
        class GhostButton : public juce::Button
        {
        public:
            explicit GhostButton (const juce::String& text);
            ~GhostButton() override;

            void paintButton (juce::Graphics&, bool highlighted, bool down) override;

            juce::String text;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GhostButton)
        };

        //==============================================================================
        // The large amber button; strikePhase drives the bounce after a new pattern (1 or more: at rest).
        class GenerateButton : public juce::Button
        {
        public:
            GenerateButton();
            ~GenerateButton() override;

            void paintButton (juce::Graphics&, bool highlighted, bool down) override;

            float strikePhase = 2.0f;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenerateButton)
        };

        //==============================================================================
        // The seed's text field. Input that its restrictions refuse as a whole (a letter, an eleventh
        // digit, a paste without digits) leaves text, caret and selection as they were. A mouse press
        // anywhere else in its parent ends an edit as a loss of focus does, and an edit that ends leaves
        // nothing selected.
        class SeedEntry : public juce::TextEditor
        {
        public:
            SeedEntry();
            ~SeedEntry() override;

            void insertTextAtCaret (const juce::String& textToInsert) override;
            void focusGained (FocusChangeType) override;
            void focusLost (FocusChangeType) override;
            void parentHierarchyChanged() override;

            // A press in the parent or any of its children, the entry's own included. One outside the
            // entry gives the focus away and calls onFocusLost at once.
            void parentMouseDown (const juce::MouseEvent&);

        private:
            struct PressWatcher final : public juce::MouseListener
            {
                explicit PressWatcher (SeedEntry& e) : entry (e) {}
                void mouseDown (const juce::MouseEvent& e) override { entry.parentMouseDown (e); }
                SeedEntry& entry;
            };

            PressWatcher pressWatcher { *this };
            juce::Component::SafePointer<juce::Component> watchedParent;

            // The entry lost the focus with its window, which gives it back when it gets the focus again;
            // a press elsewhere in the window since then has ended the edit, and the focus stays away.
            bool lostWithWindow = false;
            bool keepFocusAway = false;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeedEntry)
        };

        //==============================================================================
        // The band the MIDI file is dragged out of. A press that moves 4 layout pixels starts one
        // export and external file drag; a failed export shows its message in place of the caption.
        class DragStrip : public juce::Component
        {
        public:
            explicit DragStrip (MainView& owner);
            ~DragStrip() override;

            void mouseEnter (const juce::MouseEvent&) override;
            void mouseExit (const juce::MouseEvent&) override;
            void mouseDown (const juce::MouseEvent&) override;
            void mouseDrag (const juce::MouseEvent&) override;
            void mouseUp (const juce::MouseEvent&) override;
            void paint (juce::Graphics&) override;

            juce::String statusText;
            MainView* owner = nullptr;
            bool hover = false;
            bool dragging = false;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragStrip)
        };

        //==============================================================================
        explicit MainView (ZavromelAudioProcessor&);
        ~MainView() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        // Parts of paint: logo, title and subtitle in headerArea; the piano-roll preview with its
        // animations in previewArea; footer texts and emblem in footerArea.
        void paintHeader (juce::Graphics&);
        void paintPatternPreview (juce::Graphics&);
        // The preview's ambient glow with the still parts laid over it again, on a frame of the preview's picture.
        void paintGlowArea (zavromel::AnimatedLayer::Frame&, juce::Rectangle<int> glowArea,
                            const std::function<void (juce::Graphics&)>& paintStill);
        void paintFooter (juce::Graphics&);
        // Everything paint draws apart from the preview, with the preview hint's number of bars; and the
        // backdrop alone, the gradient beneath it all.
        void paintStaticParts (juce::Graphics&, int bars);
        void paintBackdrop (juce::Graphics&);
        // Where paintStaticParts draws anything over the backdrop outside the preview's picture, and those
        // parts from their pictures.
        juce::RectangleList<int> getStaticMarkings() const;
        void drawStaticMarkings (juce::Graphics&, const juce::RectangleList<int>& markings);

        // What the timer repaints on every tick: the preview's caption and area, grown by 2.
        juce::Rectangle<int> getPreviewRepaintArea() const;
        // The preview's picture: the repaint area and the reach of the preview's frame.
        juce::Rectangle<int> getPreviewPictureArea() const;

        // The octave combo's index for the raw "baseOctave" value, before clamping to 0..3.
        int octaveIndexFromParameter() const;

        // A labelled amber lock bound to the processor's lock of that ID; the caller owns it.
        std::unique_ptr<DiamondLock> makeLock (const juce::String& lockId);
        void setupSelectorRow (SelectorRow& row, const juce::String& caption, int width,
                               const juce::StringArray& items, const juce::String& lockId);

        // Shows the chips of the current number of bars and spreads them over chipRowArea.
        void updateBarChips();
        // The seed entry shows the processor's current seed, or nothing when there is none.
        void refreshSeedText();
        // Writes the pattern as a new MIDI file and hands it to the system's drag and drop.
        void startMidiDrag();

        // Handlers installed on the controls.
        void onGenreUserChange();
        void onBarsChange();
        void onOctaveChange();
        void onGenerateClick();
        void onRandomizeAllClick();
        void onSeedReturn();
        void onSeedFocusLost();

        //==============================================================================
        // Members in construction order: the look and feel outlives every control, and the attachments
        // go before the combos they drive.
        ZavromelAudioProcessor& processor;
        ZavromelLookAndFeel lookAndFeel;

        SeedEntry seedEntry;
        std::unique_ptr<DiamondLock> seedLock;
        GhostButton randomizeAllButton { juce::String (juce::CharPointer_UTF8 ("\xe2\x86\xba RANDOMIZE ALL")) };
        GenerateButton generateButton;

        SelectorRow keyRow, scaleRow, genreRow, barsRow, octaveRow;

        std::array<std::unique_ptr<BarChip>, 8> barChips;
        std::array<std::unique_ptr<TLKnob>, 9> knobs;
        DragStrip dragStrip { *this };

        using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
        std::unique_ptr<ComboBoxAttachment> keyAttachment, scaleAttachment, genreAttachment, barsAttachment;

        // Layout rectangles, filled by resized and read by the painting code.
        juce::Rectangle<int> headerArea, seedArea, dividerArea, legendArea, previewCaptionArea, previewArea,
            chipRowArea, knobRowArea, knobDividerArea, footerArea;

        // Animation clock in seconds and the three event phases (2.0 = idle).
        double animationClock = 0.0;
        float strikeFlash = 2.0f, forgeSweep = 2.0f, buttonBounce = 2.0f;

    private:
        // Every 33 ms: animation clock and phases, the pattern-changed poll, octave combo and bar chips
        // kept in step with their parameters, and a repaint of the preview.
        void timerCallback() override;

        // Pictures of what stays put while the preview animates, each rendered again when what it shows
        // changes: the static parts outside the preview's picture, one per marking, with the bars they
        // were drawn for; the preview's picture (backdrop, captions, grid, notes and locked bars, with the
        // animations drawn over a working copy); where the glow shines, the grid, notes and locked bars
        // alone; the glow's and the flash's light at full strength; the preview's frame.
        std::vector<zavromel::CachedLayer> staticLayers;
        zavromel::AnimatedLayer previewLayer;
        zavromel::CachedLayer previewGlowContentLayer, previewGlowLayer, previewFlashLayer, previewFrameLayer;
        int staticLayerBars = 0;
        std::vector<zavromel::PatternNote> previewLayerNotes;
        int previewLayerBars = 0;
        std::array<bool, ZavromelAudioProcessor::numBarLocks> previewLayerLocks {};

        friend struct MainViewTestAccess;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainView)
    };

private:
    ZavromelAudioProcessor& processor;
    MainView view;
    bool constructed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZavromelAudioProcessorEditor)
};
