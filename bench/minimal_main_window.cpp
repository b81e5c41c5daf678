// The baseline of the start-up benchmark: the smallest Qt program that shows one empty main window. It writes "shown"
// on its output when the window is first shown, then closes it and ends.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

class ShownWindow : public QMainWindow {
protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ShownWindow window;
    window.show();
    return QApplication::exec();
}
