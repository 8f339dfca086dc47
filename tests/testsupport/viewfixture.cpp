/*
 * Sets up and tears down what the view tests share, and answers modal dialogs by polling for the
 * active one every 10 ms, giving each new dialog the next queued answer.
 */
#include "viewfixture.h"

#include "linkfixture.h"
#include "myqquickview.h"
#include "virtualkeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

ViewFixture::ViewFixture()
{
    vkb::VirtualKeyboard::instance().reset();
    // A global flag; the destructor sets it true again, so a case that clears it does not leave it
    // cleared for the next.
    languageFileValid = true;
    hid.setDeviceList({virtualKeyboardEntry()});
    hid.swichCurDevice(0);
}

ViewFixture::~ViewFixture()
{
    hid.finishExchanges();
    languageFileValid = true;
}

std::unique_ptr<myQQuickView> ViewFixture::makeView(const QByteArray &hwDef)
{
    // The hardware definition is in the run-time folder before the view is made; a failed write
    // gives null.
    if (!runtime.write(QStringLiteral("modules/setting/HWDef.bin"), hwDef))
        return nullptr;
    auto view = std::make_unique<myQQuickView>(nullptr);
    view->setLink(&hid);
    return view;
}

DialogAnswers::DialogAnswers(std::deque<Answer> given)
    : answers(std::move(given))
{
    connect(&poll, &QTimer::timeout, this, [this] {
        QWidget *dialog = QApplication::activeModalWidget();
        // A dialog still open on a later tick is skipped here instead of being answered twice.
        if (!dialog || answered.contains(dialog))
            return;
        answered.append(dialog);
        if (answers.empty()) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            unexpected.append(box ? box->text() : QString::fromLatin1(dialog->metaObject()->className()));
            // Rejected on a later turn of the event loop, after this slot has returned.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog *>(dialog)->reject(); });
            return;
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        // Answered from a call of its own: an answer that opens the next dialog (a save
        // that asks before replacing) must not hold up this poll.
        QTimer::singleShot(0, dialog, [answer = std::move(answer), dialog] { answer(dialog); });
    });
    poll.start(10);
}

DialogAnswers::Answer DialogAnswers::choose(const QString &path)
{
    return [path](QWidget *w) {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Anything but a file dialog with its name field is rejected, so a wrong dialog ends
        // instead of waiting.
        if (!qobject_cast<QFileDialog *>(w) || !name) {
            static_cast<QDialog *>(w)->reject();
            return;
        }
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

DialogAnswers::Answer DialogAnswers::cancel()
{
    return [](QWidget *w) { static_cast<QDialog *>(w)->reject(); };
}
