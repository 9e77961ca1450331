#pragma once
// Which list commands the main window offers, from the state of the input list.

#include "rendomat/persistence/InputFileList.h"

#include <string>

namespace rendomat {

struct InputListActionStates {
    bool Convert = false;          // actConvert
    bool SaveBAT = false;          // actSaveBAT
    bool RemoveChecked = false;    // actRemoveChecked
    bool CheckAll = false;         // actCheckAll
    bool InvertSelection = false;  // actInvertSelection
    bool ShowHideFileInfo = false; // actShowHideFileInfo
    bool ExploreDirectory = false; // actExploreDirectory
    // Caption and hint of actExploreDirectory: its text with the first selected row's folder
    // (an empty argument without a selection).
    std::string ExploreDirectoryCaption;
};

// `firstSelectedRow` is -1 when no row is selected; `exploreDirectoryText` is the text under
// actExploreDirectory in the current language ("Open directory \"%s\"").
InputListActionStates GetInputListActionStates(const InputFileList& list, int firstSelectedRow,
                                               const std::string& exploreDirectoryText);

} // namespace rendomat
