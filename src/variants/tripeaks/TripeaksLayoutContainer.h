#pragma once

#include "variants/tripeaks/TripeaksCardPositionInfo.h"
#include "variants/tripeaks/TripeaksLayoutData.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Kerrowan::Controller
{

// All TriPeaks layouts, the layout in play and the ids the player has switched on. The rules engine, the undo
// performer and the game controller of a TriPeaks scene share one container.
class TripeaksLayoutContainer
{
public:
    static constexpr std::string_view TRIPEAKS_LAYOUTS = "TripeaksLayouts"; // preference key of ActiveLayouts

    // Non-owning, into Layouts; null until a selection operation sets it.
    Model::TripeaksLayoutData* CurrentLayout = nullptr;
    // A deque, so appending (the editor) leaves CurrentLayout and other references to layouts valid.
    std::deque<Model::TripeaksLayoutData> Layouts;
    std::set<int> ActiveLayouts; // persisted in the preference store, not in the asset

    TripeaksLayoutContainer() = default;
    TripeaksLayoutContainer(const TripeaksLayoutContainer&) = delete;
    TripeaksLayoutContainer& operator=(const TripeaksLayoutContainer&) = delete;

    // --- Stored data --------------------------------------------------------------------------------------------
    static constexpr std::string_view FOLDER = "Tripeaks";
    static constexpr std::string_view FILE_NAME = "TripeaksLayoutContainer.json";
    static std::filesystem::path ShippedFile(); // in the game's data folder, read-only once installed
    static std::filesystem::path SavedFile();   // in the user data folder, where the layout editor saves
    // The layouts the TriPeaks table deals: the saved ones when that file exists and reads as a whole, else the
    // shipped ones. A saved file that does not read is one error line and leaves the shipped layouts in play.
    static std::unique_ptr<TripeaksLayoutContainer> LoadInPlay();
    // A missing or unreadable file gives an empty container (logged); a malformed layout in it is skipped (logged).
    static std::unique_ptr<TripeaksLayoutContainer> LoadFromFile(const std::filesystem::path& file);
    static std::unique_ptr<TripeaksLayoutContainer> LoadFromText(std::string_view json);
    // Null, logging nothing, unless every layout of the file reads and there is at least one; `problem` says why.
    static std::unique_ptr<TripeaksLayoutContainer> ReadWhole(const std::filesystem::path& file, std::string& problem);
    // Replaces the file whole or not at all; false (and logs) if it cannot be written.
    bool SaveToFile(const std::filesystem::path& file) const;
    std::string ToJson() const; // one slot per line, so edited layouts diff well

    // --- Active layouts (the selection screen) -------------------------------------------------------------------
    // Unreadable, empty or unknown stored sets fall back to every layout active, saved at once.
    void GetLayoutsSettings();
    void SaveLayouts() const;
    bool IsActiveLayout(int id) const;
    bool HasOneOrLessLayout() const;
    bool AddLayout(int id);    // true if it was not active
    bool RemoveLayout(int id); // true if it was active

    // --- Choosing the layout in play ------------------------------------------------------------------------------
    void SetDefaultLayout();       // the first IsDefault layout, else the first layout
    void SetRandomLayout();        // uniform over ActiveLayouts; an id with no layout gives the first layout
    bool SetCurrentLayout(int id); // false, CurrentLayout unchanged, when no layout has that id
    bool HasLayout(int id) const;

    // Lookups in CurrentLayout; an empty slot (Id 0) when there is none.
    Model::TripeaksCardPositionInfo GetInfoById(int id) const;
    Model::TripeaksCardPositionInfo GetInfoByIndex(int positionIndex) const;

    // --- Editing (the developer editor) --------------------------------------------------------------------------
    Model::TripeaksLayoutData& CreateNewPuzzle();  // next id; the first layout becomes the default
    Model::TripeaksLayoutData* LoadLayout(int id); // null if no layout has that id
    void ClearLayoutById(int id);                  // the layout keeps its id but gets an empty slot list

private:
    void ActivateAllLayouts(std::string_view reason);
    Model::TripeaksLayoutData* FirstLayoutOrNull(std::string_view reason);
};

} // namespace Kerrowan::Controller
