#pragma once
// Whoever shows a batch run (BatchRun.h), in its three roles: the host that started the run
// and waits for it (BatchHost), the view of its progress (BatchProgressView) and the view of
// its error log (BatchErrorView). In the graphical program these are the main window, the
// progress window and the error window, each called on its own; in the command-line tool and
// in tests one object may play several roles.
//
// The engine never touches a window itself; it calls the roles on the user-interface thread,
// in the order the run goes, and expects each call to return promptly. Entry statuses are not
// part of the front end: the engine writes them into the InputFileList, whose observers
// repaint the list.

#include "rendomat/core/BatchErrorView.h"
#include "rendomat/core/BatchHost.h"
#include "rendomat/core/BatchProgressView.h"

namespace rendomat {

struct BatchRunFrontEnd {
    BatchHost& host;
    BatchProgressView& progress;
    BatchErrorView& errors;
};

} // namespace rendomat
