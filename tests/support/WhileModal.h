#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `start`; when a modal window of type T comes up, `act` works it and must close it (without `act` the window
// is rejected). The window is looked for until it is up, since some windows run pending events before they show.
// True when one came.
template <typename T> bool whileModal(const std::function<void()>& start, const std::function<void(T&)>& act = {}) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            seen = true;
            poll.stop();
            if (act)
                act(*window);
            else
                window->reject();
        }
    });
    poll.start();
    start();
    poll.stop();
    return seen;
}
