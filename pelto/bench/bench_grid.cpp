// The cost of adding, inserting and removing squads in the main window at a few list sizes:
// each should grow with the rows changed, not with the rows already in the list.
#include "qt/TFrmEdit.h"
#include "qt/TMainForm.h"
#include "qt/UserInterface.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pelto {
namespace {

// Confirms the edit window with the quantity set and opens the file set; asks nothing else.
class BenchUi : public UserInterface {
public:
    void ShowMessage(const QString& text, const QString&) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
    }
    bool AskYesNo(const QString&, const QString&) override { return false; }
    Answer AskYesNoCancel(const QString&, const QString&) override { return Answer::No; }
    std::optional<QString> ChooseOpenFile(const FileDialogRequest&) override { return openFile; }
    std::optional<QString> ChooseSaveFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    bool RunModal(QDialog& dialog) override {
        if (auto* edit = dynamic_cast<TFrmEdit*>(&dialog))
            edit->EdtQuantity->setText(QString::number(quantity));
        return true;
    }

    int quantity = 1;
    QString openFile;
};

// A main window showing a file of `rows` squads on the first side.
class Window {
public:
    explicit Window(int rows) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("pelto-bench-" + std::to_string(rows) + "-" + std::to_string(::getpid()) + ".sqd"))
                .string();
        {
            std::ofstream out(path, std::ios::binary);
            for (int i = 0; i < rows; ++i)
                out << (i ? "\r\n" : "")
                    << "SQUAD\r\nLINETROOP_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1\r\n";
        }
        ui.openFile = QString::fromStdString(path);
        form.Open();
        std::filesystem::remove(path);
    }

    void Select(int row) { form.StgBelmaris->setCurrentCell(row, 0); }
    int Rows() { return form.Model().SquadCount(1); }
    void Add(int quantity) {
        ui.quantity = quantity;
        form.BtnAddClick();
    }
    void Insert(int quantity) {
        ui.quantity = quantity;
        form.BtnInsertClick();
    }
    BenchUi ui;
    TMainForm form{ui};
};

// Times `change` on a window of range(0) squads; each change is taken back, untimed, with one
// Undo, so that every iteration starts from the same list.
template <typename Change> void TimeChange(benchmark::State& state, Change change) {
    Window window(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        change(window);
        state.PauseTiming();
        window.form.Undo();
        state.ResumeTiming();
    }
}

// Rows in the list, and squads added or put in at once (the edit window's quantity).
const std::vector<std::vector<std::int64_t>> kSizesAndQuantities = {{100, 1000, 10000, 20000},
                                                                    {1, 99}};

void BM_Add(benchmark::State& state) {
    TimeChange(state, [&state](Window& window) { window.Add(static_cast<int>(state.range(1))); });
}
BENCHMARK(BM_Add)->ArgsProduct(kSizesAndQuantities)->Unit(benchmark::kMicrosecond);

void BM_InsertInTheMiddle(benchmark::State& state) {
    TimeChange(state, [&state](Window& window) {
        window.Select(window.Rows() / 2);
        window.Insert(static_cast<int>(state.range(1)));
    });
}
BENCHMARK(BM_InsertInTheMiddle)->ArgsProduct(kSizesAndQuantities)->Unit(benchmark::kMicrosecond);

void BM_RemoveInTheMiddle(benchmark::State& state) {
    TimeChange(state, [](Window& window) {
        window.Select(window.Rows() / 2);
        window.form.BtnRemoveClick();
    });
}
BENCHMARK(BM_RemoveInTheMiddle)
    ->ArgsProduct({kSizesAndQuantities[0]})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelto

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
