/*
 * Rewords the help of a CLI11 app whose options are already registered. describeOptions installs a
 * formatter for the synopsis and the closing text, then goes through a table of option names to
 * set what each takes and, in Russian, what it means. Nothing is printed here: CLI11 calls the
 * formatter when the app's help is asked for, and only then are the folders looked up. The table
 * and the registered options are tied together by name alone.
 */
#include "host/command/help_text.h"

#include <CLI/CLI.hpp>

#include <array>
#include <memory>
#include <string_view>

#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"
#include "host/results/results_log.h"

namespace host {

namespace {

// One row of the table. The views point at string literals, which last as long as the program, so
// a row owns nothing.
struct OptionWords {
    std::string_view name;
    std::string_view value;  // what the option takes; empty for a flag
    std::string_view russian;
};

// A name must match the registered one exactly, dashes included, because it is the lookup key. The
// value column is used in both languages, the Russian column only in Russian. An option added to
// the command line without a row here keeps CLI11's own value text and its English description,
// with no error to show for it.
constexpr std::array kOptionWords{
    OptionWords{"--help", "", "показать эту справку и выйти"},
    OptionWords{"--headless", "",
                "работать без окна: клавиши из сценария, картинки в файлы (для проверок и иллюстраций)"},
    OptionWords{"--keys", "KEYS",
                "нажать эти клавиши: каждый символ — клавиша, названные клавиши в фигурных скобках, "
                "например '  {Down}{Enter}'"},
    OptionWords{"--keys-file", "FILE", "то же из файла не больше 1 МиБ; - — стандартный ввод"},
    OptionWords{"--screenshot", "PNG", "в конце работы сохранить картинку экрана"},
    OptionWords{"--text", "TXT", "в конце работы сохранить текст экрана: 25 строк по 80 символов"},
    OptionWords{"--shots", "DIR",
                "при каждой клавише сценария сохранять в папку картинку и текст экрана "
                "(0001.png, 0001.txt, … и index.tsv)"},
    OptionWords{"--aspect", "", "картинки --screenshot и --shots в пропорциях 4:3 (1280 × 960), как в окне"},
    OptionWords{"--force", "", "вместе с --shots: сначала удалить из папки снимки прежнего запуска"},
    OptionWords{"--output-dir", "DIR", "куда F12 и Ctrl+F12 в окне сохраняют файлы вместо папки изображений"},
    OptionWords{"--results", "CSV", "дописывать каждый результат в этот файл CSV; none — не вести журнал"},
    OptionWords{"--record", "GIF", "записать работу программы в анимированный GIF"},
    OptionWords{"--record-scale", "N", "увеличить запись в N раз, N — целое число от 1 до 4"},
    OptionWords{"--record-from", "N", "начать запись, когда нажимается N-я клавиша сценария"},
    OptionWords{"--speed", "X|max",
                "скорость окна X — число от 0.01 до 100, с точкой (1, по умолчанию, — темп школьного компьютера), "
                "или max — как можно быстрее"},
    OptionWords{"--palette", "standard|projector",
                "цвета: standard (по умолчанию) — свои цвета программы, projector — светлый фон и тёмные линии "
                "для блёклого школьного проектора"},
    OptionWords{"--report", "HTML", "записать отчёт о работе за этот запуск в этот файл HTML; none — без отчёта"},
    OptionWords{"--pupil", "NAME", "фамилия, имя и класс ученика — для отчёта и журнала результатов"},
    OptionWords{"--temperature", "C",
                "температура в комнате, °C, от 0 до 100, с точкой или запятой (по умолчанию 20), для табличного "
                "значения"},
    OptionWords{"--results-format", "standard|excel",
                "standard (по умолчанию) или excel: журнал результатов для таблицы Excel или LibreOffice "
                "с русскими настройками"},
    OptionWords{"--version", "", "показать версию и выйти"},
};

// The English words of the two options CLI11 adds itself.
constexpr std::string_view kHelpInEnglish = "show this help and exit";
// The other options get their English words where they are registered, so only these two need them
// here.
constexpr std::string_view kVersionInEnglish = "show the version and exit";

// Cut from the synopsis so that the heading can be put back in the help's language.
constexpr std::string_view kUsagePrefix = "usage:";

// The closing text of the help, with the paths as they are for this user at this moment. Literals
// before and after each path carry the layout: the labels are padded to 24 columns and the lines
// in brackets are indented by the same 24, so a longer label has to keep that width.
std::string keysAndPlaces(HelpLanguage language) {
    const std::string results = defaultResultsPath(), pictures = utf8OfPath(picturesFolder({}));
    if (language == HelpLanguage::russian)
        return "Клавиши в окне:\n"
               "  F1                    справка по клавишам\n"
               "  F11 или Alt+Enter     полный экран и обратно\n"
               "  F12                   сохранить картинку экрана (PNG)\n"
               "  Ctrl+F12              начать и закончить запись (GIF)\n"
               "\n"
               "Файлы:\n"
               "  журнал результатов    " +
               results +
               "\n"
               "                        (каждый результат и вывод таблицы — строка CSV; --results меняет файл)\n"
               "  картинки и записи     " +
               pictures +
               "\n"
               "                        (папка изображений рабочего стола; --output-dir меняет папку)\n"
               "  отчёт                 отчёт-УЧЕНИК-ГГГГ-ММ-ДД-ЧЧММ.html рядом с журналом результатов\n"
               "                        (один на запуск окна, обновляется после каждого результата; --report меняет "
               "файл)\n";
    // The same facts as the Russian text above; a change to a key or a place has to be made in
    // both.
    return "Keys in the window:\n"
           "  F1                    help on the keys\n"
           "  F11 or Alt+Enter      fullscreen on and off\n"
           "  F12                   save a picture of the screen (PNG)\n"
           "  Ctrl+F12              start and end a recording (GIF)\n"
           "\n"
           "Files:\n"
           "  results log           " +
           results +
           "\n"
           "                        (a CSV line for each result or verdict of the table; --results names another)\n"
           "  pictures              " +
           pictures +
           "\n"
           "                        (the desktop's pictures folder; --output-dir names another)\n"
           "  report                an HTML file beside the results log, named after the pupil and the minute\n"
           "                        (one for each run of the window, updated at each result; --report names another)\n";
}

// The synopsis in place of CLI11's "[OPTIONS]", and after the options the
// keys and the places, found only when the help is shown.
class PlainWords : public CLI::Formatter {
public:
    PlainWords(HelpLanguage language, std::string synopsis) : language_(language), synopsis_(std::move(synopsis)) {}
    // CLI11's arguments are ignored because the synopsis is complete. It begins with a blank, so
    // none is added after the colon. Both headings are six characters wide, like the "usage:" they
    // replace, which keeps the synopsis's indented lines aligned.
    std::string make_usage(const CLI::App*, std::string) const override {
        return (language_ == HelpLanguage::russian ? "Вызов:" : "Usage:") + synopsis_;
    }
    std::string make_footer(const CLI::App*) const override { return keysAndPlaces(language_); }

private:
    HelpLanguage language_;
    std::string synopsis_;
};

// Goes from the table to the app and not the other way round, so options without a row are left
// untouched.
void nameValues(CLI::App& app, HelpLanguage language) {
    for (const auto& words : kOptionWords) {
        CLI::Option* option = nullptr;
        // get_option throws for a name the app does not have; a row without its option is skipped,
        // and the rest still get their words.
        try {
            option = app.get_option(std::string(words.name));
        } catch (const CLI::OptionNotFound&) {
            continue;
        }
        // Replaces the type name CLI11 would print: --screenshot is shown with PNG. A flag's row
        // has an empty value, which leaves nothing to show after its name.
        option->option_text(std::string(words.value));
        if (language == HelpLanguage::russian) option->description(std::string(words.russian));
        else if (words.name == "--help") option->description(std::string(kHelpInEnglish));
        else if (words.name == "--version") option->description(std::string(kVersionInEnglish));
    }
}

}  // namespace

// Call it after the last option is added, since later ones would miss their words, and before the
// help is printed.
void describeOptions(CLI::App& app, HelpLanguage language, const std::string& usage) {
    const bool russian = language == HelpLanguage::russian;
    // "usage: surface-tension [--help]" becomes " surface-tension [--help]"; a text without the
    // prefix gets one blank in front, so the synopsis starts with a blank either way.
    const std::string synopsis = usage.starts_with(kUsagePrefix) ? usage.substr(kUsagePrefix.size()) : " " + usage;
    auto formatter = std::make_shared<PlainWords>(language, synopsis);
    formatter->column_width(24);
    // The app shares ownership of the formatter, which holds its own copy of the synopsis, so
    // `usage` need not outlive this call.
    app.formatter(formatter);
    if (russian) app.description("Поверхностное натяжение воды: программа к школьной лабораторной работе.");
    nameValues(app, language);
    // The group's name is the heading CLI11 prints above the options; English keeps the library's
    // own.
    if (russian)
        for (auto* option : app.get_options()) option->group("Параметры");
}

}  // namespace host
