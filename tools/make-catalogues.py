#!/usr/bin/env python3
"""Writes the translation sources qml/languages/{ru,by,ua}.ts from the table below.

Each row: context, source text, Russian, Belarusian, Ukrainian (None: the catalogue lacks the
message; "" : present without a translation). Run from the repository root.
"""
from xml.sax.saxutils import escape

ROWS = [
    ("main", "кПа", "кПа", "кПа", "кПа"),
    ("Header", "A -> Z", "А -> Я", "А -> Я", "А -> Я"),
    ("Header", "Z -> A", "Я -> А", "Я -> А", "Я -> А"),
    ("Header", "No sorting", "Без сортировки", "Без сартавання", "Без сортування"),
    ("Header", "Update", "Обновить", "Абнавіць", "Оновити"),
    ("Header", "Program updates available. Version: ", "Доступно обновление программы. Версия: ",
     "Даступна абнаўленне праграмы. Версія: ", None),
    ("Menu", "Test list", "Список пройденных тестов", "Спіс пройдзеных тэстаў", "Список пройдених тестів"),
    ("Menu", "Up load data to base station", "Выгрузить данные", "Выгрузіць дадзеныя", "Вивантажити дані"),
    ("Menu", "Refresh configuration", "Обновить конфигурацию", "Абнавіць канфігурацыю", "Оновити конфігурацію"),
    ("Menu", "Settings", "Настройки", "Налады", "Налаштування"),
    ("Menu", "Device information", "Информация об устройстве", "Інфармацыя пра прыладу", "Інформація про пристрій"),
    ("Menu", "Logs", "Журнал", "Журнал", "Журнал"),
    ("Menu", "Power off the laptop", "Выключить ноутбук", "Выключыць ноўтбук", "Вимкнути ноутбук"),
    ("Menu", "Hide software", "Свернуть программу", "Згарнуць праграму", "Згорнути програму"),
    ("Menu", "Close software", "Закрыть программу", "Закрыць праграму", "Закрити програму"),
    ("DemoDevicePanel", "Input 1.2M sensor", "Входной датчик 1,2 МПа", "Уваходны датчык 1,2 МПа", "Вхідний датчик 1,2 МПа"),
    ("DemoDevicePanel", "Output 1M sensor", "Выходной датчик 1 МПа", "Выхадны датчык 1 МПа", "Вихідний датчик 1 МПа"),
    ("DemoDevicePanel", "Output 6k sensor", "Выходной датчик 6 кПа", "Выхадны датчык 6 кПа", "Вихідний датчик 6 кПа"),
    ("DemoDevicePanel", "kPa", "кПа", "кПа", "кПа"),
    ("MinimumCheck", "Pmax, kPa:", "Pmax, кПа:", "Pmax, кПа:", "Pmax, кПа:"),
    ("MinimumCheck", "P target, kPa:", "P цель, кПа:", "P мэта, кПа:", "P ціль, кПа:"),
    ("MinimumCheck", "P min, kPa", "P min, кПа", "P min, кПа", "P min, кПа"),
    ("MinimumCheck", "P current, kPa", "P текущее, кПа", "P бягучы, кПа", "P поточний, кПа"),
    ("MaximumCheck", "P max, kPa:", "P max, кПа:", "P max, кПа:", "P max, кПа:"),
    ("MaximumCheck", "P target, kPa:", "P цель, кПа:", "P мэта, кПа:", "P ціль, кПа:"),
    ("MaximumCheck", "P min, kPa", "P min, кПа", "P min, кПа", "P min, кПа"),
    ("MaximumCheck", "P current, kPa", "P текущее, кПа", "P бягучы, кПа", "P поточний, кПа"),
    ("ValueCheck", "P max, kPa:", "P max, кПа:", "P max, кПа:", "P max, кПа:"),
    ("ValueCheck", "P target, kPa:", "P цель, кПа:", "P мэта, кПа:", "P ціль, кПа:"),
    ("ValueCheck", "P min, kPa", "P min, кПа", "P min, кПа", "P min, кПа"),
    ("ValueCheck", "P hi, kPa", "P верх, кПа", "P верх, кПа", "P верх, кПа"),
    ("ValueCheck", "P lo, kPa", "P низ, кПа", "P ніз, кПа", "P низ, кПа"),
    ("TightnessCheck", "P delta, kPa:", "ΔP, кПа:", "ΔP, кПа:", "ΔP, кПа:"),
    ("TightnessCheck", "V expense, dm3:", "V утечки, дм3:", "V уцечкі, дм3:", "V витоку, дм3:"),
    ("DefaultFileDialog", "Accessed", "Открыт", None, None),
    ("DefaultFileDialog", "Add the current directory as a favorite", "Добавить папку в избранное", None, None),
    ("DefaultFileDialog", "Cancel", "Отмена", None, None),
    ("DefaultFileDialog", "Choose", "Выбрать", None, None),
    ("DefaultFileDialog", "Filename", "Имя файла", None, None),
    ("DefaultFileDialog", "Go up to the folder containing this one", "Перейти в родительскую папку", None, None),
    ("DefaultFileDialog", "Modified", "Изменён", None, None),
    ("DefaultFileDialog", "Open", "Открыть", None, None),
    ("DefaultFileDialog", "Remove favorite", "Удалить из избранного", None, None),
    ("DefaultFileDialog", "Save", "Сохранить", None, None),
    ("DefaultFileDialog", "Size", "Размер", None, None),
    ("DefaultFileDialog", ("Type", "file type (extension)"), "Тип", "Тып", "Тип"),
    ("Question", "Yes", "Да", "Так", "Так"),
    ("Question", "No", "Нет", "Не", "Ні"),
    ("CustomPlotItem", "t, sec.", "t, сек.", "t, сек.", "t, сек."),
    ("CustomPlotItem", "P, kPa", "P, кПа", "P, кПа", "P, кПа"),
    ("Authorization", "Group", "Группа", "Група", "Група"),
    ("Authorization", "Login", "Логин", "Лагін", "Логін"),
    ("Authorization", "Password", "Пароль", "Пароль", "Пароль"),
    ("Assistant", "Group", "Группа", "Група", "Група"),
    ("Assistant", "Login", "Логин", "Лагін", "Логін"),
    ("Assistant", "Password", "Пароль", "Пароль", "Пароль"),
    ("Categories", "Enter category name...", "Введите название категории...", "Увядзіце назву катэгорыі...", None),
    ("Objects", "Enter object name,address or description...", "Введите название, адрес или описание объекта...",
     "Увядзіце назву, адрас або апісанне аб'екта...", "Введіть назву, адресу або опис об'єкта..."),
    ("Lines", "Enter line name...", "Введите название линии...", "Увядзіце назву лініі...", None),
    ("AllTests", "Enter diagnosis name or start/end time...", "Введите название или время начала/окончания...",
     "Увядзіце назву або час пачатку/заканчэння...", "Введіть назву або час початку/закінчення..."),
    ("Download", "Configuration file", "Файл конфигурации", "Файл канфігурацыі", "Файл конфігурації"),
    ("Download", "Download via file", "Загрузить из файла", "Загрузіць з файла", "Завантажити з файлу"),
    ("Download", "Download via net", "Загрузить по сети", "Загрузіць па сетцы", "Завантажити мережею"),
    ("Download", "Please choose a file", "Выберите файл", "Выберыце файл", "Виберіть файл"),
    ("Upload", "Data file", "Файл данных", "Файл дадзеных", "Файл даних"),
    ("Upload", "Please choose the folder", "Выберите папку", "Выберыце папку", "Виберіть теку"),
    ("Upload", "Upload dump via file", "Сохранить дамп в файл", "Захаваць дамп у файл", None),
    ("Upload", "Upload via file", "Выгрузить в файл", "Выгрузіць у файл", "Вивантажити у файл"),
    ("Upload", "Upload via net", "Выгрузить по сети", "Выгрузіць па сетцы", "Вивантажити мережею"),
    ("Logs", "(all)", "(все)", "(усе)", "(весь)"),
    ("Logs", "Data file", "Файл данных", "Файл дадзеных", "Файл даних"),
    ("Logs", "Download", "Скачать", "Спампаваць", "Завантажити"),
    ("Logs", "Error", "Ошибка", "Памылка", "Помилка"),
    ("Logs", "From:", "С:", "З:", "З:"),
    ("Logs", "Information", "Информация", "Інфармацыя", "Інформація"),
    ("Logs", "Please choose the folder", "Выберите папку", "Выберыце папку", "Виберіть теку"),
    ("Logs", "To:", "По:", "Па:", "По:"),
    ("Logs", "Type:", "Тип:", "Тып:", "Тип:"),
    ("Logs", "Update", "Обновить", "Абнавіць", "Оновити"),
    ("Logs", "User:", "Пользователь:", "Карыстальнік:", "Користувач:"),
    ("Logs", "Warning", "Предупреждение", "Папярэджанне", "Попередження"),
    ("DeviceInfo", "Sensor break", "Обрыв датчика", "Паломка датчыка", "Поломка датчика"),
    ("DeviceInfo", "Yes", "Да", "", ""),
    ("DeviceInfo", "No", "Нет", "", ""),
    ("DeviceInfo", "kPa", "кПа", "", ""),
    ("DeviceInfo", "°C", "°C", "", ""),
    ("DeviceInfo", "Charging", "Зарядка", "Зарадка", "Заряджання"),
    ("DeviceInfo", "Battary", "Батарея", "Батарэя", "Батарея"),
    ("DeviceInfo", "Sensors", "Датчики", "Датчыкі", "Датчики"),
    ("DeviceInfo", "Software", "Программное обеспечение", "Праграмнае забеспячэнне", "Програмне забезпечення"),
    ("Settings", "Settings", "Настройки", "Налады", "Налаштування"),
    ("Settings", "Language", "Язык", "Мова", "Мова"),
    ("Settings", "Base station IP", "IP базовой станции", "IP базавай станцыі", "IP базової станції"),
    ("App", "Test list", "Список пройденных диагностирований", "Спіс пройдзеных дыягнаставанняў",
     "Список пройдених діагностувань"),
    ("App", "Current databse version is incompatible.", "Несовместимая версия базы данных.",
     "Несумяшчальная версія базы дадзеных.", "Несумісна версія бази даних."),
    ("App", "Authorization", "Авторизация", "Аўтарызацыя", "Авторизація"),
    ("App", "Menu", "Меню", "Меню", "Меню"),
    ("App", "Settings", "Настройки", "Налады", "Налаштування"),
    ("App", "Logs", "Журнал", "Журнал", "Журнал"),
    ("App", "Device info", "Информация об устройстве", "Інфармацыя пра прыладу", "Інформація про пристрій"),
    ("App", "Login or password is incorrect.", "Неверный логин или пароль.", "Няправільны лагін або пароль.",
     "Невірний логін або пароль."),
    ("App", "Device is connected.", "Устройство подключено.", "Прылада падключана.", "Пристрій підключено."),
    ("App", "Device is disconnected.", "Устройство отключено.", "Прылада адключана.", "Пристрій відключено."),
    ("App", "Device is disconnected. Reconnect?", "Устройство отключено. Переподключить?",
     "Прылада адключана. Перападключыць?", "Пристрій відключено. Перепідключити?"),
    ("App", "Are you sure you want to turn off the laptop?", "Вы уверены, что хотите выключить ноутбук?",
     "Вы ўпэўнены, што хочаце выключыць ноўтбук?", "Ви впевнені, що хочете вимкнути ноутбук?"),
    ("App", "Database updated.", "База данных обновлена.", "База дадзеных абноўлена.", "Базу даних оновлено."),
    ("App", "Select a category", "Выберите категорию", "Выберыце катэгорыю", "Виберіть категорію"),
    ("App", "Select an object", "Выберите объект", "Выберыце аб'ект", "Виберіть об'єкт"),
    ("App", "Select a line", "Выберите линию", "Выберыце лінію", "Виберіть лінію"),
    ("App", "Error", "Ошибка", "Памылка", "Помилка"),
    ("App", "Information", "Информация", "Інфармацыя", "Інформація"),
    ("Talvomera", "The local Bluetooth device with the address passed to the constructor of this class cannot be "
     "found or there is no local Bluetooth device.", "Адаптер устройства не найден.", "Адаптар прылады не знойдзены.",
     "Адаптер пристрою не знайдено."),
    ("Talvomera", "Communication error", "Ошибка связи", "Памылка сувязі", "Помилка зв'язку"),
]

LANGUAGES = {"ru": ("ru_RU", 2), "by": ("be_BY", 3), "ua": ("uk_UA", 4)}


def main():
    for code, (locale, column) in LANGUAGES.items():
        contexts = {}
        for row in ROWS:
            if row[column] is not None:
                contexts.setdefault(row[0], []).append((row[1], row[column]))
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
                 '<TS version="2.1" language="%s">' % locale]
        for context in sorted(contexts):
            lines += ["<context>", "    <name>%s</name>" % context]
            for source, translation in contexts[context]:
                comment = None
                if isinstance(source, tuple):
                    source, comment = source
                lines.append("    <message>")
                lines.append("        <source>%s</source>" % escape(source))
                if comment:
                    lines.append("        <comment>%s</comment>" % escape(comment))
                if translation:
                    lines.append("        <translation>%s</translation>" % escape(translation))
                else:
                    lines.append('        <translation type="unfinished"></translation>')
                lines.append("    </message>")
            lines.append("</context>")
        lines.append("</TS>")
        with open("qml/languages/%s.ts" % code, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
