// A reference for start-up figures: the empty window with one line of text in it. The
// difference to the empty window is what reading the system's font configuration and loading
// one font costs, which any window that shows text pays once.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Text")));
    window.show();
    return app.exec();
}
