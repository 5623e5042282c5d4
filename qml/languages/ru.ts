<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AllTests</name>
    <message>
        <source>Enter diagnosis name or start/end time...</source>
        <translation>Введите название или время начала/окончания...</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Test list</source>
        <translation>Список пройденных диагностирований</translation>
    </message>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несовместимая версия базы данных.</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Информация об устройстве</translation>
    </message>
    <message>
        <source>Login or password is incorrect.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <source>Device is connected.</source>
        <translation>Устройство подключено.</translation>
    </message>
    <message>
        <source>Device is disconnected.</source>
        <translation>Устройство отключено.</translation>
    </message>
    <message>
        <source>Device is disconnected. Reconnect?</source>
        <translation>Устройство отключено. Переподключить?</translation>
    </message>
    <message>
        <source>Are you sure you want to turn off the laptop?</source>
        <translation>Вы уверены, что хотите выключить ноутбук?</translation>
    </message>
    <message>
        <source>Database updated.</source>
        <translation>База данных обновлена.</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Выберите категорию</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Выберите объект</translation>
    </message>
    <message>
        <source>Select a line</source>
        <translation>Выберите линию</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>Assistant</name>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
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
        <translation>Группа</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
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
        <translation>Введите название категории...</translation>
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
        <source>Accessed</source>
        <translation>Открыт</translation>
    </message>
    <message>
        <source>Add the current directory as a favorite</source>
        <translation>Добавить папку в избранное</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Go up to the folder containing this one</source>
        <translation>Перейти в родительскую папку</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Удалить из избранного</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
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
        <translation>Входной датчик 1,2 МПа</translation>
    </message>
    <message>
        <source>Output 1M sensor</source>
        <translation>Выходной датчик 1 МПа</translation>
    </message>
    <message>
        <source>Output 6k sensor</source>
        <translation>Выходной датчик 6 кПа</translation>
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
        <translation>Обрыв датчика</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Зарядка</translation>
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
        <translation>Программное обеспечение</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>Configuration file</source>
        <translation>Файл конфигурации</translation>
    </message>
    <message>
        <source>Download via file</source>
        <translation>Загрузить из файла</translation>
    </message>
    <message>
        <source>Download via net</source>
        <translation>Загрузить по сети</translation>
    </message>
    <message>
        <source>Please choose a file</source>
        <translation>Выберите файл</translation>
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
        <translation>Без сортировки</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Program updates available. Version: </source>
        <translation>Доступно обновление программы. Версия: </translation>
    </message>
</context>
<context>
    <name>Lines</name>
    <message>
        <source>Enter line name...</source>
        <translation>Введите название линии...</translation>
    </message>
</context>
<context>
    <name>Logs</name>
    <message>
        <source>(all)</source>
        <translation>(все)</translation>
    </message>
    <message>
        <source>Data file</source>
        <translation>Файл данных</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Скачать</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>С:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Please choose the folder</source>
        <translation>Выберите папку</translation>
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
        <translation>Обновить</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Пользователь:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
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
        <translation>P цель, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P current, kPa</source>
        <translation>P текущее, кПа</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Test list</source>
        <translation>Список пройденных тестов</translation>
    </message>
    <message>
        <source>Up load data to base station</source>
        <translation>Выгрузить данные</translation>
    </message>
    <message>
        <source>Refresh configuration</source>
        <translation>Обновить конфигурацию</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Информация об устройстве</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Power off the laptop</source>
        <translation>Выключить ноутбук</translation>
    </message>
    <message>
        <source>Hide software</source>
        <translation>Свернуть программу</translation>
    </message>
    <message>
        <source>Close software</source>
        <translation>Закрыть программу</translation>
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
        <translation>P цель, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P current, kPa</source>
        <translation>P текущее, кПа</translation>
    </message>
</context>
<context>
    <name>Objects</name>
    <message>
        <source>Enter object name,address or description...</source>
        <translation>Введите название, адрес или описание объекта...</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базовой станции</translation>
    </message>
</context>
<context>
    <name>Talvomera</name>
    <message>
        <source>The local Bluetooth device with the address passed to the constructor of this class cannot be found or there is no local Bluetooth device.</source>
        <translation>Адаптер устройства не найден.</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Ошибка связи</translation>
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
        <translation>V утечки, дм3:</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Data file</source>
        <translation>Файл данных</translation>
    </message>
    <message>
        <source>Please choose the folder</source>
        <translation>Выберите папку</translation>
    </message>
    <message>
        <source>Upload dump via file</source>
        <translation>Сохранить дамп в файл</translation>
    </message>
    <message>
        <source>Upload via file</source>
        <translation>Выгрузить в файл</translation>
    </message>
    <message>
        <source>Upload via net</source>
        <translation>Выгрузить по сети</translation>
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
        <translation>P цель, кПа:</translation>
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
