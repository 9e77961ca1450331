/*
 * Turns bytes on the termination pipe into terminationRequested emissions, one per caught signal,
 * delivered from the Qt event loop.
 */
#include "platform/qt/TerminationNotifier.h"

#include <QSocketNotifier>

namespace morvek::platform {

// signals_ is declared before notifier_, so its pipe already exists when notifier_'s initializer
// reads ReadableFd.
TerminationNotifier::TerminationNotifier(QObject* parent)
    : QObject(parent),
      notifier_(new QSocketNotifier(signals_.ReadableFd(), QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Deliver(); });
}

TerminationNotifier::~TerminationNotifier() = default;

void TerminationNotifier::Deliver() {
    for (const int signal : signals_.Take())
        emit terminationRequested(signal);
}

} // namespace morvek::platform
