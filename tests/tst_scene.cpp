// The scene on its own: the QML tests in tests/qml/ load it with stand-ins for the two
// native objects, published under the names the real view uses.

#include "definitiontables.h"
#include "fakenative.h"
#include "languages.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("ui_View"), &view);
        engine->rootContext()->setContextProperty(QStringLiteral("ui_Ctl"), &controler);
        // The layout the program ships (layout 0), for tests of the drawn keyboard.
        engine->rootContext()->setContextProperty(
            QStringLiteral("shippedHWDef"),
            definitions::loadHardwareDefinition(QStringLiteral("modules/setting/HWDef.bin"), 0));
        // The languages the program ships, as the view lists and loads them, for tests of
        // the scene in another language: display name -> code, code -> own name, and
        // code -> the strings getGlobalStrings gives.
        const QString languageFolder = QStringLiteral("modules/i18n");
        const QVariantMap shippedLanguages = languages::listLanguages(languageFolder);
        QVariantMap shippedStrings;
        for (const QVariant &code : shippedLanguages) {
            shippedStrings.insert(code.toString(),
                                  languages::readLanguageFile(QStringLiteral("%1/lang_%2.ini").arg(languageFolder, code.toString()))
                                      .sceneStrings);
        }
        engine->rootContext()->setContextProperty(QStringLiteral("shippedLanguages"), shippedLanguages);
        engine->rootContext()->setContextProperty(QStringLiteral("shippedOwnNames"), languages::listOwnNames(languageFolder));
        engine->rootContext()->setContextProperty(QStringLiteral("shippedStrings"), shippedStrings);
    }

private:
    FakeView view;
    FakeControler controler;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_scene, Setup)

#include "tst_scene.moc"
