#pragma once
// The window as the program assembles it (application, main frame,
// document, view), with scripted prompts, the profile settings in a scratch
// file and a scratch start-up directory.

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include "fake_document_prompts.h"
#include "frontend/app/wysk_app.h"
#include "frontend/app/wysk_doc.h"

namespace wysk {

class AssembledWindow {
public:
    // profile fills the profile settings before the application reads them.
    explicit AssembledWindow(const std::function<void(QSettings&)>& profile = {}) {
        auto settings = std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
        if (profile) {
            profile(*settings);
        }
        app_ = std::make_unique<CWyskApp>(std::move(settings), [this](QWidget* window) {
            auto prompts = std::make_unique<FakeDocumentPrompts>();
            prompts_ = prompts.get();
            return std::make_unique<CWyskDoc>(window, std::move(prompts), directory(), directory());
        });
    }

    CWyskApp& app() { return *app_; }
    FakeDocumentPrompts& prompts() { return *prompts_; }
    std::string directory() const { return scratch_.path().toStdString(); }
    QString settingsPath() const { return scratch_.filePath(QStringLiteral("profile.ini")); }
    // Ends the application object and with it the window and the settings.
    void close() { app_.reset(); }

private:
    QTemporaryDir scratch_;
    FakeDocumentPrompts* prompts_ = nullptr;
    std::unique_ptr<CWyskApp> app_;
};

} // namespace wysk
