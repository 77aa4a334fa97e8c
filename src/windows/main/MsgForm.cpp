/*
 * Builds a modal dialog whose only content is one large bold centred label, then replaces the
 * label's built-in English text with the current language's wrong-installation text.
 */
#include "windows/main/MsgForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt/AnsiText.h"
#include "texts/LanguageData.h"

MsgForm::MsgForm(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Message"));
    setModal(true);
    MessageText = new QLabel(QStringLiteral("Wrong Installation ! "), this);
    MessageText->setAlignment(Qt::AlignCenter);
    QFont font = MessageText->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    MessageText->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(MessageText);
    // Must come after the label exists, since Form_Load writes into it.
    Form_Load();
}

// Reads the text anew on each call, so it follows the language chosen at that moment.
void MsgForm::Form_Load() {
    MessageText->setText(FromAnsi(language::CurrentText(language::TextId::MessageWrongKey)));
}
