<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>AllTests</name>
    <message>
        <source>Enter diagnosis name or start/end time...</source>
        <translation>Введіть назву або час початку/закінчення...</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Test list</source>
        <translation>Список пройдених діагностувань</translation>
    </message>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несумісна версія бази даних.</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизація</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Інформація про пристрій</translation>
    </message>
    <message>
        <source>Login or password is incorrect.</source>
        <translation>Невірний логін або пароль.</translation>
    </message>
    <message>
        <source>Device is connected.</source>
        <translation>Пристрій підключено.</translation>
    </message>
    <message>
        <source>Device is disconnected.</source>
        <translation>Пристрій відключено.</translation>
    </message>
    <message>
        <source>Device is disconnected. Reconnect?</source>
        <translation>Пристрій відключено. Перепідключити?</translation>
    </message>
    <message>
        <source>Are you sure you want to turn off the laptop?</source>
        <translation>Ви впевнені, що хочете вимкнути ноутбук?</translation>
    </message>
    <message>
        <source>Database updated.</source>
        <translation>Базу даних оновлено.</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Виберіть категорію</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Виберіть об'єкт</translation>
    </message>
    <message>
        <source>Select a line</source>
        <translation>Виберіть лінію</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Інформація</translation>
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
        <translation>Логін</translation>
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
        <translation>Логін</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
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
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>DemoDevicePanel</name>
    <message>
        <source>Input 1.2M sensor</source>
        <translation>Вхідний датчик 1,2 МПа</translation>
    </message>
    <message>
        <source>Output 1M sensor</source>
        <translation>Вихідний датчик 1 МПа</translation>
    </message>
    <message>
        <source>Output 6k sensor</source>
        <translation>Вихідний датчик 6 кПа</translation>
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
        <translation>Поломка датчика</translation>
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
        <translation>Заряджання</translation>
    </message>
    <message>
        <source>Battary</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Програмне забезпечення</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>Configuration file</source>
        <translation>Файл конфігурації</translation>
    </message>
    <message>
        <source>Download via file</source>
        <translation>Завантажити з файлу</translation>
    </message>
    <message>
        <source>Download via net</source>
        <translation>Завантажити мережею</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>Виберіть файл</translation>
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
        <translation>Без сортування</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
</context>
<context>
    <name>Logs</name>
    <message>
        <source>(all)</source>
        <translation>(весь)</translation>
    </message>
    <message>
        <source>Data file</source>
        <translation>Файл даних</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>З:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Інформація</translation>
    </message>
    <message>
        <source>Please choose the folder</source>
        <translation>Виберіть теку</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>По:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Користувач:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Попередження</translation>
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
        <translation>P ціль, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P current, kPa</source>
        <translation>P поточний, кПа</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Test list</source>
        <translation>Список пройдених тестів</translation>
    </message>
    <message>
        <source>Up load data to base station</source>
        <translation>Вивантажити дані</translation>
    </message>
    <message>
        <source>Refresh configuration</source>
        <translation>Оновити конфігурацію</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Інформація про пристрій</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Power off the laptop</source>
        <translation>Вимкнути ноутбук</translation>
    </message>
    <message>
        <source>Hide software</source>
        <translation>Згорнути програму</translation>
    </message>
    <message>
        <source>Close software</source>
        <translation>Закрити програму</translation>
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
        <translation>P ціль, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P current, kPa</source>
        <translation>P поточний, кПа</translation>
    </message>
</context>
<context>
    <name>Objects</name>
    <message>
        <source>Enter object name,address or description...</source>
        <translation>Введіть назву, адресу або опис об'єкта...</translation>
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
        <translation>Ні</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базової станції</translation>
    </message>
</context>
<context>
    <name>Talvomera</name>
    <message>
        <source>The local Bluetooth device with the address passed to the constructor of this class cannot be found or there is no local Bluetooth device.</source>
        <translation>Адаптер пристрою не знайдено.</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Помилка зв'язку</translation>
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
        <translation>V витоку, дм3:</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Data file</source>
        <translation>Файл даних</translation>
    </message>
    <message>
        <source>Please choose the folder</source>
        <translation>Виберіть теку</translation>
    </message>
    <message>
        <source>Upload via file</source>
        <translation>Вивантажити у файл</translation>
    </message>
    <message>
        <source>Upload via net</source>
        <translation>Вивантажити мережею</translation>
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
        <translation>P ціль, кПа:</translation>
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
        <translation>P низ, кПа</translation>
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
