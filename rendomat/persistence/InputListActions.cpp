/*
 * Derives the enabled commands from the checked count, the row count and the selection. Checked
 * rows enable converting, saving and removing, and any row enables checking and file info.
 */
#include "rendomat/persistence/InputListActions.h"

#include "common/RB_Strings.h"

namespace rendomat {

InputListActionStates GetInputListActionStates(const InputFileList& list, int firstSelectedRow,
                                               const std::string& exploreDirectoryText) {
    InputListActionStates states;
    bool anyChecked = list.GetCheckedCount() > 0;
    bool anyRow = list.Count() > 0;
    states.Convert = states.SaveBAT = states.RemoveChecked = anyChecked;
    states.CheckAll = states.InvertSelection = states.ShowHideFileInfo = anyRow;
    bool selected = firstSelectedRow >= 0 && firstSelectedRow < list.Count();
    states.ExploreDirectory = selected;
    // An out-of-range row counts as no selection and gives an empty folder argument.
    std::string directory = selected ? list.Entry(firstSelectedRow).Texts.Directory : "";
    states.ExploreDirectoryCaption = morvek::FmtMsg(exploreDirectoryText, directory, "");
    return states;
}

} // namespace rendomat
