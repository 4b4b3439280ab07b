/*
 * Polls from a timer on the application, because the caller is blocked in exec() and only its
 * event loop still runs. The first visible modal window ends the polling and goes to act; a second
 * timer closes it if it is still open 3 seconds later.
 */
#include "tests/dialogs/modal_answerer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace tesmoral::testkit {

namespace {

constexpr int kPollMs = 5;
constexpr int kGiveUpMs = 3000;

}  // namespace

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(kPollMs);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        // Stopped before act runs, since act may process events and a further tick would call it
        // again.
        timer->stop();
        timer->deleteLater();
        acted_ = true;
        QPointer<QWidget> window(modal);
        act(modal);
        QTimer::singleShot(kGiveUpMs, qApp, [this, window] {
            // Checked before this is touched: the window and the answerer may both be gone by now,
            // and the QPointer is null once the window is destroyed.
            if (window.isNull() || !window->isVisible()) return;
            stuck_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->done(-1);
        });
    });
    timer->start();
}

}  // namespace tesmoral::testkit
