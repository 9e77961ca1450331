/*
 * Copies the progress line's texts from the loaded language strings, taking the application title
 * from the main window caption rather than from the strings.
 */
#include "rendomat/core/ProgressTexts.h"

#include "rendomat/localization/AppStrings.h"
#include "rendomat/settings/AppParams.h"

namespace rendomat {

ProgressTexts ProgressTextsFor(const TAppStrings& strings) {
    ProgressTexts t;
    t.convertingFile = strings.Progress.ConvertingFile;
    t.pass = strings.Progress.Conversion_Pass;
    t.speed = strings.Progress.Conversion_Speed;
    t.framesPerSecond = strings.Progress.Conversion_FramesPerSecond;
    t.frame = strings.Progress.Conversion_Frame;
    t.complete = strings.Progress.Conversion_Complete;
    t.progress = strings.Progress.lblProgress;
    t.pleaseWait = strings.Main.PleaseWait;
    t.applicationTitle = MainWindowCaption;
    return t;
}

} // namespace rendomat
