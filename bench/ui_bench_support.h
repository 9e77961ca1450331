#pragma once
// The converter's windows for a benchmark: the whole program started offscreen on a temporary
// program folder, every file dialog answered in advance instead of shown.

#include "bench_process.h"
#include "rendomat/ui/MainProgram.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/DialogService.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>

#include <memory>

namespace morvek::bench {

class Converter {
public:
    Converter() {
        rendomat::DialogService::instance().setTestMode(true);
        program_ = std::make_unique<rendomat::RendomatProgram>(folder_.string(),
                                                               rendomat::StartArguments{});
        Main().show();
        Settle();
    }
    ~Converter() {
        program_.reset();
        rendomat::DialogService::instance().reset();
    }

    rendomat::TFormMain& Main() { return program_->Main(); }
    rendomat::AppContext& Context() { return program_->Context(); }

    // What a user's choice of the action does, up to the repainted window.
    void Trigger(const char* action) {
        Main().Action(QString::fromLatin1(action))->trigger();
        Settle();
    }
    void TriggerWithFile(const char* action, const std::string& file) {
        rendomat::DialogService::instance().setNextFileName(QString::fromStdString(file));
        Trigger(action);
    }
    // Layout and painting are posted; they are part of every figure.
    static void Settle() { QApplication::processEvents(QEventLoop::AllEvents); }

private:
    morvek::test::ScopedTempHome home_;
    morvek::test::TempDir dir_;
    std::filesystem::path folder_ = morvek::test::MakeProgramFolder(dir_);
    std::unique_ptr<rendomat::RendomatProgram> program_;
};

// The one converter of a benchmark program, made at first use. It must go before the
// QApplication does: main() releases it after the benchmarks.
inline std::unique_ptr<Converter>& SharedConverterSlot() {
    static std::unique_ptr<Converter> converter;
    return converter;
}
inline Converter& SharedConverter() {
    auto& converter = SharedConverterSlot();
    if (!converter)
        converter = std::make_unique<Converter>();
    return *converter;
}

} // namespace morvek::bench
