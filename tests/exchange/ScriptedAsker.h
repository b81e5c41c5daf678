/*
 * Answers the merge's conflict questions in order from `answers` and records each question with
 * its preselected choice in `asked`. When the script runs out it throws, naming the item and the
 * question count.
 */
#pragma once

#include "exchange/ConflictAsker.h"

#include <QList>
#include <QString>
#include <stdexcept>

// Answers the merge's conflict questions from a script, recording what was asked.
class ScriptedAsker : public ConflictAsker {
public:
    struct Question {
        QString itemText;
        int preselected;
    };
    QList<Answer> answers;
    QList<Question> asked;

    Answer ask(const QString& itemText, int preselected) override {
        asked.append({itemText, preselected});
        if (answers.isEmpty())
            throw std::runtime_error("an unexpected question: " + itemText.toStdString() + " after " + std::to_string(asked.size()));
        return answers.takeFirst();
    }
};
