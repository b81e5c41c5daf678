#pragma once

#include "creation/TemplatePickChoice.h"
#include "creation/TemplatePicks.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the template's pick lines from a script: each answer checks the rows it names and says OK, or Cancel. It
// records every line offered, with its row texts and total as the dialog would show them. With no answer left it
// cancels.
class ScriptedPickChooser : public TemplatePickChooser {
public:
    struct Answer {
        bool ok = true;
        QList<int> checkedRows;
    };
    struct Offer {
        TemplatePickLine line;
        QStringList rowTexts;
        QString total;
    };

    void answer(QList<int> checkedRows) { answers.append(Answer{true, std::move(checkedRows)}); }
    void cancel() { answers.append(Answer{false, {}}); }

    bool Choose(TemplatePickChoice& choice) override {
        Offer offer{choice.Line(), {}, {}};
        for (int row = 0; row < choice.RowCount(); ++row)
            offer.rowTexts << choice.RowText(row);
        if (answers.isEmpty()) {
            offers << offer;
            return false;
        }
        const Answer next = answers.takeFirst();
        for (int row : next.checkedRows)
            choice.SetChecked(row, true);
        offer.total = choice.CurrentTotal();
        offers << offer;
        return next.ok;
    }

    QList<Answer> answers;
    QList<Offer> offers;
};
