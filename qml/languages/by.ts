<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="be_BY">
<context>
    <name>AllTests</name>
    <message>
        <source>Enter diagnosis name or start/end time...</source>
        <translation>Увядзіце назву або час пачатку/заканчэння...</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Test list</source>
        <translation>Спіс пройдзеных дыягнаставанняў</translation>
    </message>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несумяшчальная версія базы дадзеных.</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Аўтарызацыя</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налады</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Інфармацыя пра прыладу</translation>
    </message>
    <message>
        <source>Login or password is incorrect.</source>
        <translation>Няправільны лагін або пароль.</translation>
    </message>
    <message>
        <source>Device is connected.</source>
        <translation>Прылада падключана.</translation>
    </message>
    <message>
        <source>Device is disconnected.</source>
        <translation>Прылада адключана.</translation>
    </message>
    <message>
        <source>Device is disconnected. Reconnect?</source>
        <translation>Прылада адключана. Перападключыць?</translation>
    </message>
    <message>
        <source>Are you sure you want to turn off the laptop?</source>
        <translation>Вы ўпэўнены, што хочаце выключыць ноўтбук?</translation>
    </message>
    <message>
        <source>Database updated.</source>
        <translation>База дадзеных абноўлена.</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Выберыце катэгорыю</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Выберыце аб'ект</translation>
    </message>
    <message>
        <source>Select a line</source>
        <translation>Выберыце лінію</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Памылка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Інфармацыя</translation>
    </message>
</context>
<context>
    <name>Assistant</name>
    <message>
        <source>Group</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Лагін</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>Authorization</name>
    <message>
        <source>Group</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Лагін</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>Enter category name...</source>
        <translation>Увядзіце назву катэгорыі...</translation>
    </message>
</context>
<context>
    <name>CustomPlotItem</name>
    <message>
        <source>t, sec.</source>
        <translation>t, сек.</translation>
    </message>
    <message>
        <source>P, kPa</source>
        <translation>P, кПа</translation>
    </message>
</context>
<context>
    <name>DefaultFileDialog</name>
    <message>
        <source>Type</source>
        <comment>file type (extension)</comment>
        <translation>Тып</translation>
    </message>
</context>
<context>
    <name>DemoDevicePanel</name>
    <message>
        <source>Input 1.2M sensor</source>
        <translation>Уваходны датчык 1,2 МПа</translation>
    </message>
    <message>
        <source>Output 1M sensor</source>
        <translation>Выхадны датчык 1 МПа</translation>
    </message>
    <message>
        <source>Output 6k sensor</source>
        <translation>Выхадны датчык 6 кПа</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
</context>
<context>
    <name>DeviceInfo</name>
    <message>
        <source>Sensor break</source>
        <translation>Паломка датчыка</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Зарадка</translation>
    </message>
    <message>
        <source>Battary</source>
        <translation>Батарэя</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчыкі</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Праграмнае забеспячэнне</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>Configuration file</source>
        <translation>Файл канфігурацыі</translation>
    </message>
    <message>
        <source>Download via file</source>
        <translation>Загрузіць з файла</translation>
    </message>
    <message>
        <source>Download via net</source>
        <translation>Загрузіць па сетцы</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>Выберыце файл</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>A -&gt; Z</source>
        <translation>А -&gt; Я</translation>
    </message>
    <message>
        <source>Z -&gt; A</source>
        <translation>Я -&gt; А</translation>
    </message>
    <message>
        <source>No sorting</source>
        <translation>Без сартавання</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Абнавіць</translation>
    </message>
    <message>
        <source>Program updates available. Version: </source>
        <translation>Даступна абнаўленне праграмы. Версія: </translation>
    </message>
</context>
<context>
    <name>Lines</name>
    <message>
        <source>Enter line name...</source>
        <translation>Увядзіце назву лініі...</translation>
    </message>
</context>
<context>
    <name>Logs</name>
    <message>
        <source>(all)</source>
        <translation>(усе)</translation>
    </message>
    <message>
        <source>Data file</source>
        <translation>Файл дадзеных</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Спампаваць</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Памылка</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>З:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Інфармацыя</translation>
    </message>
    <message>
        <source>Please choose the folder</source>
        <translation>Выберыце папку</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Па:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тып:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Абнавіць</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Карыстальнік:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Папярэджанне</translation>
    </message>
</context>
<context>
    <name>MaximumCheck</name>
    <message>
        <source>P max, kPa:</source>
        <translation>P max, кПа:</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P мэта, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P current, kPa</source>
        <translation>P бягучы, кПа</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Test list</source>
        <translation>Спіс пройдзеных тэстаў</translation>
    </message>
    <message>
        <source>Up load data to base station</source>
        <translation>Выгрузіць дадзеныя</translation>
    </message>
    <message>
        <source>Refresh configuration</source>
        <translation>Абнавіць канфігурацыю</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налады</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Інфармацыя пра прыладу</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Power off the laptop</source>
        <translation>Выключыць ноўтбук</translation>
    </message>
    <message>
        <source>Hide software</source>
        <translation>Згарнуць праграму</translation>
    </message>
    <message>
        <source>Close software</source>
        <translation>Закрыць праграму</translation>
    </message>
</context>
<context>
    <name>MinimumCheck</name>
    <message>
        <source>Pmax, kPa:</source>
        <translation>Pmax, кПа:</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P мэта, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P current, kPa</source>
        <translation>P бягучы, кПа</translation>
    </message>
</context>
<context>
    <name>Objects</name>
    <message>
        <source>Enter object name,address or description...</source>
        <translation>Увядзіце назву, адрас або апісанне аб'екта...</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Не</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Налады</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базавай станцыі</translation>
    </message>
</context>
<context>
    <name>Talvomera</name>
    <message>
        <source>The local Bluetooth device with the address passed to the constructor of this class cannot be found or there is no local Bluetooth device.</source>
        <translation>Адаптар прылады не знойдзены.</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Памылка сувязі</translation>
    </message>
</context>
<context>
    <name>TightnessCheck</name>
    <message>
        <source>P delta, kPa:</source>
        <translation>ΔP, кПа:</translation>
    </message>
    <message>
        <source>V expense, dm3:</source>
        <translation>V уцечкі, дм3:</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Data file</source>
        <translation>Файл дадзеных</translation>
    </message>
    <message>
        <source>Please choose the folder</source>
        <translation>Выберыце папку</translation>
    </message>
    <message>
        <source>Upload dump via file</source>
        <translation>Захаваць дамп у файл</translation>
    </message>
    <message>
        <source>Upload via file</source>
        <translation>Выгрузіць у файл</translation>
    </message>
    <message>
        <source>Upload via net</source>
        <translation>Выгрузіць па сетцы</translation>
    </message>
</context>
<context>
    <name>ValueCheck</name>
    <message>
        <source>P max, kPa:</source>
        <translation>P max, кПа:</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P мэта, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P hi, kPa</source>
        <translation>P верх, кПа</translation>
    </message>
    <message>
        <source>P lo, kPa</source>
        <translation>P ніз, кПа</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>кПа</source>
        <translation>кПа</translation>
    </message>
</context>
</TS>
