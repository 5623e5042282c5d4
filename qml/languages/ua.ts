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
        <source>%1 could not be started.</source>
        <translation>не вдалося запустити %1.</translation>
    </message>
    <message>
        <source>%1 could not be waited for.</source>
        <translation>не вдалося дочекатися завершення %1.</translation>
    </message>
    <message>
        <source>%1 did not exit normally.</source>
        <translation>%1 завершився з помилкою.</translation>
    </message>
    <message>
        <source>(all)</source>
        <translation>(усі)</translation>
    </message>
    <message>
        <source>Application is run. Version: </source>
        <translation>Програму запущено. Версія: </translation>
    </message>
    <message>
        <source>Application version</source>
        <translation>Версія програми</translation>
    </message>
    <message>
        <source>Are you sure You want to delete the test?</source>
        <translation>Ви впевнені, що хочете видалити тест?</translation>
    </message>
    <message>
        <source>Are you sure you want to abort the diagnostic process?</source>
        <translation>Ви впевнені, що хочете перервати діагностування?</translation>
    </message>
    <message>
        <source>Are you sure you want to turn off the laptop?</source>
        <translation>Ви впевнені, що хочете вимкнути ноутбук?</translation>
    </message>
    <message>
        <source>Assistant #</source>
        <translation>Помічник №</translation>
    </message>
    <message>
        <source>Assistant login or password is incorrect.</source>
        <translation>Невірний логін або пароль помічника.</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизація</translation>
    </message>
    <message>
        <source>Authorization passed: </source>
        <translation>Авторизацію пройдено: </translation>
    </message>
    <message>
        <source>Base station ip</source>
        <translation>IP базової станції</translation>
    </message>
    <message>
        <source>Category has selected: </source>
        <translation>Вибрано категорію: </translation>
    </message>
    <message>
        <source>Category isn't selected.</source>
        <translation>Категорію не вибрано.</translation>
    </message>
    <message>
        <source>Check has selected: </source>
        <translation>Вибрано перевірку: </translation>
    </message>
    <message>
        <source>Configuration edit date</source>
        <translation>Дата зміни конфігурації</translation>
    </message>
    <message>
        <source>Configuration version</source>
        <translation>Версія конфігурації</translation>
    </message>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несумісна версія бази даних.</translation>
    </message>
    <message>
        <source>Database connected</source>
        <translation>Базу даних підключено</translation>
    </message>
    <message>
        <source>Database connection error.</source>
        <translation>Помилка підключення до бази даних.</translation>
    </message>
    <message>
        <source>Database isn't connected</source>
        <translation>Базу даних не підключено</translation>
    </message>
    <message>
        <source>Database isn't connected.</source>
        <translation>Базу даних не підключено.</translation>
    </message>
    <message>
        <source>Database updated.</source>
        <translation>Базу даних оновлено.</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Версія бази даних</translation>
    </message>
    <message>
        <source>Datetime</source>
        <translation>Дата і час</translation>
    </message>
    <message>
        <source>Denied access to log in.</source>
        <translation>Вхід заборонено.</translation>
    </message>
    <message>
        <source>Device MAC-address</source>
        <translation>MAC-адреса комплексу</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Інформація про пристрій</translation>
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
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Follow the instructions</source>
        <translation>Дотримуйтесь інструкцій</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Інформація</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <source>Line has selected: </source>
        <translation>Вибрано лінію: </translation>
    </message>
    <message>
        <source>Line is not descripted.</source>
        <translation>Лінію не описано.</translation>
    </message>
    <message>
        <source>List of lines</source>
        <translation>Список ліній</translation>
    </message>
    <message>
        <source>Login or password is incorrect.</source>
        <translation>Невірний логін або пароль.</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Logs are not exported to %1: %2</source>
        <translation>Журнал не вивантажено до %1: %2</translation>
    </message>
    <message>
        <source>Logs are not exported: the folder "%1" is not a local folder.</source>
        <translation>Журнал не вивантажено: тека "%1" не є локальною.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Object has selected: </source>
        <translation>Вибрано об'єкт: </translation>
    </message>
    <message>
        <source>Object is not descripted.</source>
        <translation>Об'єкт не описано.</translation>
    </message>
    <message>
        <source>Organization name</source>
        <translation>Організація</translation>
    </message>
    <message>
        <source>Please enter login and password of assistant</source>
        <translation>Введіть логін і пароль помічника</translation>
    </message>
    <message>
        <source>Please enter your login and password</source>
        <translation>Введіть логін і пароль</translation>
    </message>
    <message>
        <source>Power off laptop.</source>
        <translation>Вимкнення ноутбука.</translation>
    </message>
    <message>
        <source>Refresh configuration</source>
        <translation>Оновити конфігурацію</translation>
    </message>
    <message>
        <source>Run application with superuser rigths: sudo talvomera-laptop</source>
        <translation>Запустіть програму з правами суперкористувача: sudo talvomera-laptop</translation>
    </message>
    <message>
        <source>Run application without superuser rigths</source>
        <translation>Запустіть програму без прав суперкористувача</translation>
    </message>
    <message>
        <source>Sample is not descripted.</source>
        <translation>Перевірку не описано.</translation>
    </message>
    <message>
        <source>Saved by</source>
        <translation>Зберіг</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Виберіть категорію</translation>
    </message>
    <message>
        <source>Select a line</source>
        <translation>Виберіть лінію</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Виберіть об'єкт</translation>
    </message>
    <message>
        <source>Select the check of interest</source>
        <translation>Виберіть перевірку</translation>
    </message>
    <message>
        <source>Serial number of the complex</source>
        <translation>Серійний номер комплексу</translation>
    </message>
    <message>
        <source>Session finished.</source>
        <translation>Сеанс завершено.</translation>
    </message>
    <message>
        <source>Sorry, this is impossible. Device isn't connected.</source>
        <translation>Неможливо: комплекс не підключено.</translation>
    </message>
    <message>
        <source>Summary of the device</source>
        <translation>Відомості про комплекс</translation>
    </message>
    <message>
        <source>System error, program stoped. Try to reboot or contact the developers.</source>
        <translation>Системна помилка, програму зупинено. Перезавантажте ноутбук або зверніться до розробників.</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Залишитися</translation>
    </message>
    <message>
        <source>The settings are not saved: the marked values are refused. Leave without saving?</source>
        <translation>Налаштування не збережено: позначені значення не прийнято. Вийти без збереження?</translation>
    </message>
    <message>
        <source>Test has selected: </source>
        <translation>Вибрано тест: </translation>
    </message>
    <message>
        <source>Test is not descripted.</source>
        <translation>Тест не описано.</translation>
    </message>
    <message>
        <source>Test list</source>
        <translation>Список пройдених діагностувань</translation>
    </message>
    <message>
        <source>Test removed: </source>
        <translation>Тест видалено: </translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>The assistant %1 is not stored.</source>
        <translation>Помічника %1 не збережено.</translation>
    </message>
    <message>
        <source>The end time of the test %1 is not stored.</source>
        <translation>Час закінчення тесту %1 не збережено.</translation>
    </message>
    <message>
        <source>The program could not be restarted. Start %1 again.</source>
        <translation>Не вдалося перезапустити програму. Запустіть %1 знову.</translation>
    </message>
    <message>
        <source>The program was not upgraded: apt failed.</source>
        <translation>Програму не оновлено: помилка apt.</translation>
    </message>
    <message>
        <source>The program was not upgraded: sudo refused the password.</source>
        <translation>Програму не оновлено: sudo не прийняв пароль.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the configured package sources hold no version %1; installed: %2.</source>
        <translation>Програму не оновлено: у налаштованих джерелах пакетів немає версії %1; встановлено: %2.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the terminal could not start.</source>
        <translation>Програму не оновлено: не вдалося запустити термінал.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the terminal was closed before the upgrade ended.</source>
        <translation>Програму не оновлено: термінал закрито до завершення оновлення.</translation>
    </message>
    <message>
        <source>This account cannot use sudo: ask an administrator to install it.</source>
        <translation>Цей обліковий запис не може використовувати sudo: попросіть адміністратора встановити її.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>немає</translation>
    </message>
    <message>
        <source>The test %1 is not removed completely.</source>
        <translation>Тест %1 видалено не повністю.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Вивантаження даних</translation>
    </message>
    <message>
        <source>The user %1 may not read %2. Add the user to the group %3: %4, then log out and log in again.</source>
        <translation>Користувачу %1 заборонено читати %2. Додайте користувача до групи %3: %4, потім вийдіть із системи й увійдіть знову.</translation>
    </message>
    <message>
        <source>To run it as %1, add that user to the group %2 once: %3, then log out and log in again.</source>
        <translation>Щоб запускати програму як %1, один раз додайте цього користувача до групи %2: %3, потім вийдіть із системи й увійдіть знову.</translation>
    </message>
    <message>
        <source>Uploading dump failed: %1</source>
        <translation>Збереження дампу не вдалося: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>User is not descripted.</source>
        <translation>Користувача не описано.</translation>
    </message>
    <message>
        <source>View test</source>
        <translation>Перегляд тесту</translation>
    </message>
    <message>
        <source>View test or create new</source>
        <translation>Перегляньте тест або створіть новий</translation>
    </message>
    <message>
        <source>the file %1 cannot be written.</source>
        <translation>неможливо записати файл %1.</translation>
    </message>
    <message>
        <source>the option file for %1 cannot be written.</source>
        <translation>неможливо записати файл параметрів для %1.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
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
        <source>P, kPa</source>
        <translation>P, кПа</translation>
    </message>
    <message>
        <source>t, sec.</source>
        <translation>t, сек.</translation>
    </message>
</context>
<context>
    <name>DefaultFileDialog</name>
    <message>
        <source>File name:</source>
        <translation>Ім'я файлу:</translation>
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
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Версія програми</translation>
    </message>
    <message>
        <source>Battary</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Bootloader version</source>
        <translation>Версія завантажувача</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Заряджання</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Струм</translation>
    </message>
    <message>
        <source>Input - 1200 kPa</source>
        <translation>Вхід - 1200 кПа</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Рівень</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output - 1000 kPa</source>
        <translation>Вихід - 1000 кПа</translation>
    </message>
    <message>
        <source>Output - 6 kPa</source>
        <translation>Вихід - 6 кПа</translation>
    </message>
    <message>
        <source>Sensor break</source>
        <translation>Поломка датчика</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Програмне забезпечення</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напруга</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mA</source>
        <translation>мА</translation>
    </message>
    <message>
        <source>°C</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Diagnostic</name>
    <message>
        <source>Answer list is empty.</source>
        <translation>Список відповідей порожній.</translation>
    </message>
    <message>
        <source>Answer list is empty. Notify algorithm developer.</source>
        <translation>Список відповідей порожній. Повідомте розробника алгоритму.</translation>
    </message>
    <message>
        <source>Data measured in the previous step will be lost. Continue?</source>
        <translation>Дані, виміряні на попередньому кроці, буде втрачено. Продовжити?</translation>
    </message>
    <message>
        <source>Data measured will be lost. Continue?</source>
        <translation>Виміряні дані буде втрачено. Продовжити?</translation>
    </message>
    <message>
        <source>Diagnostic is run.</source>
        <translation>Діагностування запущено.</translation>
    </message>
    <message>
        <source>Diagnostic is stopped.</source>
        <translation>Діагностування зупинено.</translation>
    </message>
    <message>
        <source>Measured data of the check %1 is not removed.</source>
        <translation>Виміряні дані перевірки %1 не видалено.</translation>
    </message>
    <message>
        <source>Measured data is stored again.</source>
        <translation>Виміряні дані знову зберігаються.</translation>
    </message>
    <message>
        <source>Measured data of the check %1 is incomplete: %2 points were lost. The check counts as failed.</source>
        <translation>Виміряні дані перевірки %1 неповні: втрачено точок: %2. Перевірка вважається не пройденою.</translation>
    </message>
    <message>
        <source>The database does not answer: measured data waits and is stored when it is back.</source>
        <translation>База даних не відповідає: виміряні дані чекають і будуть збережені, коли вона відповість.</translation>
    </message>
    <message>
        <source>Remove check.</source>
        <translation>Видалення перевірки.</translation>
    </message>
    <message>
        <source>Step </source>
        <translation>Крок </translation>
    </message>
    <message>
        <source>The answer to the check %1 is not removed.</source>
        <translation>Відповідь на перевірку %1 не видалено.</translation>
    </message>
    <message>
        <source>The answer to the check %1 is not stored.</source>
        <translation>Відповідь на перевірку %1 не збережено.</translation>
    </message>
    <message>
        <source>The check is cancel.</source>
        <translation>Перевірку скасовано.</translation>
    </message>
    <message>
        <source>The check is finished.</source>
        <translation>Перевірку завершено.</translation>
    </message>
    <message>
        <source>The check is run: </source>
        <translation>Перевірку запущено: </translation>
    </message>
    <message>
        <source>The sample of the check %1 is not removed.</source>
        <translation>Результат перевірки %1 не видалено.</translation>
    </message>
    <message>
        <source>The sample of the check %1 is not stored.</source>
        <translation>Результат перевірки %1 не збережено.</translation>
    </message>
    <message>
        <source>Used check is not found. Check ID: </source>
        <translation>Перевірку не знайдено. ID перевірки: </translation>
    </message>
    <message>
        <source>Used check is not found. Notify algorithm developer.</source>
        <translation>Перевірку не знайдено. Повідомте розробника алгоритму.</translation>
    </message>
    <message>
        <source>Used line device is not found. Device ID: </source>
        <translation>Обладнання лінії не знайдено. ID обладнання: </translation>
    </message>
    <message>
        <source>Used line device is not found. Notify algorithm developer.</source>
        <translation>Обладнання лінії не знайдено. Повідомте розробника алгоритму.</translation>
    </message>
    <message>
        <source>Used template device is not found. Device ID: </source>
        <translation>Обладнання шаблону не знайдено. ID обладнання: </translation>
    </message>
    <message>
        <source>Used template device is not found. Notify algorithm developer.</source>
        <translation>Обладнання шаблону не знайдено. Повідомте розробника алгоритму.</translation>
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
    <name>Downloader</name>
    <message>
        <source>Access error to the database file.</source>
        <translation>Помилка доступу до файлу бази даних.</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базової станції</translation>
    </message>
    <message>
        <source>Can not find the base station.</source>
        <translation>Базову станцію не знайдено.</translation>
    </message>
    <message>
        <source>Can't refresh the settings.</source>
        <translation>Не вдалося оновити налаштування.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Answers.</source>
        <translation>Не вдалося оновити таблицю відповідей.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Categories.</source>
        <translation>Не вдалося оновити таблицю категорій.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Checks.</source>
        <translation>Не вдалося оновити таблицю перевірок.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Devices.</source>
        <translation>Не вдалося оновити таблицю обладнання.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Dumpers.</source>
        <translation>Не вдалося оновити таблицю скидних клапанів.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Keywords.</source>
        <translation>Не вдалося оновити таблицю ключових слів.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineDumpers.</source>
        <translation>Не вдалося оновити таблицю скидних клапанів ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineLockers.</source>
        <translation>Не вдалося оновити таблицю запірних клапанів ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineRegulators.</source>
        <translation>Не вдалося оновити таблицю регуляторів ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineValves.</source>
        <translation>Не вдалося оновити таблицю кранів ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Lockers.</source>
        <translation>Не вдалося оновити таблицю запірних клапанів.</translation>
    </message>
    <message>
        <source>Can't refresh the table of ObjectLines.</source>
        <translation>Не вдалося оновити таблицю ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Objects.</source>
        <translation>Не вдалося оновити таблицю об'єктів.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Regulators.</source>
        <translation>Не вдалося оновити таблицю регуляторів.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Steps.</source>
        <translation>Не вдалося оновити таблицю кроків.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Templates.</source>
        <translation>Не вдалося оновити таблицю шаблонів.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Users.</source>
        <translation>Не вдалося оновити таблицю користувачів.</translation>
    </message>
    <message>
        <source>Can't remove the test %1 completely.</source>
        <translation>Не вдалося повністю видалити тест %1.</translation>
    </message>
    <message>
        <source>Configuration edit date</source>
        <translation>Дата зміни конфігурації</translation>
    </message>
    <message>
        <source>Configuration version</source>
        <translation>Версія конфігурації</translation>
    </message>
    <message>
        <source>Current state:</source>
        <translation>Поточний стан:</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Версія бази даних</translation>
    </message>
    <message>
        <source>Download via file is started. File name: </source>
        <translation>Завантаження з файлу розпочато. Ім'я файлу: </translation>
    </message>
    <message>
        <source>Download via net is started. Base station IP: </source>
        <translation>Завантаження через мережу розпочато. IP базової станції: </translation>
    </message>
    <message>
        <source>File not selected</source>
        <translation>Файл не вибрано</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Nothing was changed: the previous configuration is kept.</source>
        <translation>Нічого не змінено: збережено попередню конфігурацію.</translation>
    </message>
    <message>
        <source>Saved by</source>
        <translation>Зберіг</translation>
    </message>
    <message>
        <source>Settings is refreshed</source>
        <translation>Налаштування оновлено</translation>
    </message>
    <message>
        <source>Table of Answers is refreshed.</source>
        <translation>Таблицю відповідей оновлено.</translation>
    </message>
    <message>
        <source>Table of Categories is refreshed.</source>
        <translation>Таблицю категорій оновлено.</translation>
    </message>
    <message>
        <source>Table of Checks is refreshed.</source>
        <translation>Таблицю перевірок оновлено.</translation>
    </message>
    <message>
        <source>Table of Devices is refreshed.</source>
        <translation>Таблицю обладнання оновлено.</translation>
    </message>
    <message>
        <source>Table of Dumpers is refreshed.</source>
        <translation>Таблицю скидних клапанів оновлено.</translation>
    </message>
    <message>
        <source>Table of Keywords is refreshed.</source>
        <translation>Таблицю ключових слів оновлено.</translation>
    </message>
    <message>
        <source>Table of LineDumpers is refreshed.</source>
        <translation>Таблицю скидних клапанів ліній оновлено.</translation>
    </message>
    <message>
        <source>Table of LineLockers is refreshed.</source>
        <translation>Таблицю запірних клапанів ліній оновлено.</translation>
    </message>
    <message>
        <source>Table of LineRegulators is refreshed.</source>
        <translation>Таблицю регуляторів ліній оновлено.</translation>
    </message>
    <message>
        <source>Table of LineValves is refreshed.</source>
        <translation>Таблицю кранів ліній оновлено.</translation>
    </message>
    <message>
        <source>Table of Lockers is refreshed.</source>
        <translation>Таблицю запірних клапанів оновлено.</translation>
    </message>
    <message>
        <source>Table of ObjectLines is refreshed.</source>
        <translation>Таблицю ліній оновлено.</translation>
    </message>
    <message>
        <source>Table of Objects is refreshed.</source>
        <translation>Таблицю об'єктів оновлено.</translation>
    </message>
    <message>
        <source>Table of Regulators is refreshed.</source>
        <translation>Таблицю регуляторів оновлено.</translation>
    </message>
    <message>
        <source>Table of Steps is refreshed.</source>
        <translation>Таблицю кроків оновлено.</translation>
    </message>
    <message>
        <source>Table of Templates is refreshed.</source>
        <translation>Таблицю шаблонів оновлено.</translation>
    </message>
    <message>
        <source>Table of Users is refreshed.</source>
        <translation>Таблицю користувачів оновлено.</translation>
    </message>
    <message>
        <source>This version of the file is not supported. Update 'talvomera-kit' to version 1.3.3 or more.</source>
        <translation>Ця версія файлу не підтримується. Оновіть 'talvomera-kit' до версії 1.3.3 або вище.</translation>
    </message>
    <message>
        <source>The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.</source>
        <translation>Базова станція доступна без TLS: вкажіть у конфігурації її центр сертифікації, щоб шифрувати з'єднання.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost; nothing was changed.</source>
        <translation>Зв'язок з базовою станцією втрачено; нічого не змінено.</translation>
    </message>
    <message>
        <source>The configuration can't be read; nothing was changed.</source>
        <translation>Не вдалося прочитати конфігурацію; нічого не змінено.</translation>
    </message>
    <message>
        <source>The file holds no configuration; nothing was changed.</source>
        <translation>Файл не містить конфігурації; нічого не змінено.</translation>
    </message>
    <message>
        <source>The base station holds no configuration; nothing was changed.</source>
        <translation>На базовій станції немає конфігурації; нічого не змінено.</translation>
    </message>
    <message>
        <source>The laptop's database has no version; nothing was changed.</source>
        <translation>База даних ноутбука не має версії; нічого не змінено.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost.</source>
        <translation>Зв'язок з базовою станцією втрачено.</translation>
    </message>
    <message>
        <source>Table %1, row %2</source>
        <translation>Таблиця %1, рядок %2</translation>
    </message>
    <message>
        <source>the text of %1 is cut to %2 characters.</source>
        <translation>текст поля %1 обрізано до %2 символів.</translation>
    </message>
    <message>
        <source>the value of %1 is not valid.</source>
        <translation>значення поля %1 неприпустиме.</translation>
    </message>
    <message>
        <source>the text of %1 holds characters that the laptop's database can't store.</source>
        <translation>текст поля %1 містить символи, які база даних ноутбука не може зберегти.</translation>
    </message>
    <message>
        <source>The configuration holds no user who can log in.</source>
        <translation>У конфігурації немає користувача, який може увійти.</translation>
    </message>
    <message>
        <source>Setting %1: the value holds characters that the laptop's database can't store.</source>
        <translation>Налаштування %1: значення містить символи, які база даних ноутбука не може зберегти.</translation>
    </message>
    <message>
        <source>Setting %1: the value is cut to %2 characters.</source>
        <translation>Налаштування %1: значення обрізано до %2 символів.</translation>
    </message>
</context>
<context>
    <name>FileDialogState</name>
    <message>
        <source>Desktop</source>
        <translation>Робочий стіл</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Документи</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Домашня тека</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Відео</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музика</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Зображення</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>A -&gt; Z</source>
        <translation>А -&gt; Я</translation>
    </message>
    <message>
        <source>No sorting</source>
        <translation>Без сортування</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Z -&gt; A</source>
        <translation>Я -&gt; А</translation>
    </message>
</context>
<context>
    <name>Laptop</name>
    <message>
        <source>Cannot start the program %1.</source>
        <translation>Не вдалося запустити програму %1.</translation>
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
        <source>P current, kPa</source>
        <translation>P поточний, кПа</translation>
    </message>
    <message>
        <source>P max, kPa:</source>
        <translation>P max, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P ціль, кПа:</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Close software</source>
        <translation>Закрити програму</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Інформація про пристрій</translation>
    </message>
    <message>
        <source>Hide software</source>
        <translation>Згорнути програму</translation>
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
        <source>Refresh configuration</source>
        <translation>Оновити конфігурацію</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Test list</source>
        <translation>Список пройдених тестів</translation>
    </message>
    <message>
        <source>Up load data to base station</source>
        <translation>Вивантажити дані</translation>
    </message>
</context>
<context>
    <name>MinimumCheck</name>
    <message>
        <source>P current, kPa</source>
        <translation>P поточний, кПа</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P ціль, кПа:</translation>
    </message>
    <message>
        <source>Pmax, kPa:</source>
        <translation>Pmax, кПа:</translation>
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
    <name>QObject</name>
    <message>
        <source>Dumper not found</source>
        <translation>Скидний клапан не знайдено</translation>
    </message>
    <message>
        <source>Locker not found</source>
        <translation>Запірний клапан не знайдено</translation>
    </message>
    <message>
        <source>Regulator not found</source>
        <translation>Регулятор не знайдено</translation>
    </message>
    <message>
        <source>The file %1 is intended for talvomera-kit</source>
        <translation>Файл %1 призначено для talvomera-kit</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source> setting isn't exist.</source>
        <translation> налаштування не існує.</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number of 0 or more.</source>
        <translation>%1: «%2» не є числом не меншим за 0.</translation>
    </message>
    <message>
        <source>%1: "%2" is not a whole number from 0 to %3.</source>
        <translation>%1: «%2» не є цілим числом від 0 до %3.</translation>
    </message>
    <message>
        <source>Base station IP: "%1" is not an IP address such as 192.168.1.10.</source>
        <translation>IP базової станції: «%1» не є IP-адресою на зразок 192.168.1.10.</translation>
    </message>
    <message>
        <source>MAC address of the device: "%1" is not six pairs of hexadecimal digits such as 74:76:6D:11:22:33.</source>
        <translation>MAC-адреса комплексу: «%1» не є шістьма парами шістнадцяткових цифр на зразок 74:76:6D:11:22:33.</translation>
    </message>
    <message>
        <source>Serial Number of the complex: "%1" may hold decimal digits only.</source>
        <translation>Серійний номер комплексу: «%1» може містити лише цифри.</translation>
    </message>
    <message>
        <source>Settings are not saved.</source>
        <translation>Налаштування не збережено.</translation>
    </message>
    <message>
        <source>Settings are not saved: the database did not take them.</source>
        <translation>Налаштування не збережено: база даних їх не прийняла.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(невідомо)</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базової станції</translation>
    </message>
    <message>
        <source>Base station IP has changed. Current base station IP: </source>
        <translation>IP базової станції змінено. Поточний IP базової станції: </translation>
    </message>
    <message>
        <source>Device MAC has changed. Current device MAC: </source>
        <translation>MAC комплексу змінено. Поточний MAC комплексу: </translation>
    </message>
    <message>
        <source>Input volume, dm3</source>
        <translation>Вхідний об'єм, дм3</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Language has changed. Current language: </source>
        <translation>Мову змінено. Поточна мова: </translation>
    </message>
    <message>
        <source>Language is not saved: "%1" is not one of ru, by, ua, en.</source>
        <translation>Мову не збережено: "%1" не є однією з ru, by, ua, en.</translation>
    </message>
    <message>
        <source>MAC address of the device</source>
        <translation>MAC-адреса комплексу</translation>
    </message>
    <message>
        <source>Output sensor limit, kPa</source>
        <translation>Межа вихідного датчика, кПа</translation>
    </message>
    <message>
        <source>Output volume, dm3</source>
        <translation>Вихідний об'єм, дм3</translation>
    </message>
    <message>
        <source>Sensor 0 accuracy, kPa</source>
        <translation>Точність датчика 0, кПа</translation>
    </message>
    <message>
        <source>Sensor 0 precision</source>
        <translation>Знаків після коми датчика 0</translation>
    </message>
    <message>
        <source>Sensor 1 accuracy, kPa</source>
        <translation>Точність датчика 1, кПа</translation>
    </message>
    <message>
        <source>Sensor 1 precision</source>
        <translation>Знаків після коми датчика 1</translation>
    </message>
    <message>
        <source>Sensor 2 accuracy, kPa</source>
        <translation>Точність датчика 2, кПа</translation>
    </message>
    <message>
        <source>Sensor 2 precision</source>
        <translation>Знаків після коми датчика 2</translation>
    </message>
    <message>
        <source>Sensor precision is not saved: %1 is not a whole number from 0 to %2.</source>
        <translation>Знаки після коми не збережено: %1 не є цілим числом від 0 до %2.</translation>
    </message>
    <message>
        <source>Serial Number of the complex</source>
        <translation>Серійний номер комплексу</translation>
    </message>
    <message>
        <source>Serial has changed. Current serial: </source>
        <translation>Серійний номер змінено. Поточний серійний номер: </translation>
    </message>
    <message>
        <source>Serial is not saved: it may hold decimal digits only.</source>
        <translation>Серійний номер не збережено: він може містити лише цифри.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
</context>
<context>
    <name>Talvomera</name>
    <message>
        <source>An unknown error has occurred.</source>
        <translation>Сталася невідома помилка.</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Помилка зв'язку</translation>
    </message>
    <message>
        <source>Device MAC-address is not valid: %1</source>
        <translation>Невірна MAC-адреса комплексу: %1</translation>
    </message>
    <message>
        <source>The access code of the device is not configured: set access_code in the [kit] section of %1.</source>
        <translation>Код доступу комплексу не налаштовано: задайте access_code у розділі [kit] файлу %1.</translation>
    </message>
    <message>
        <source>The attempt to connect to the remote device failed.</source>
        <translation>Не вдалося підключитися до комплексу.</translation>
    </message>
    <message>
        <source>The attempt to read from or write to the remote device failed.</source>
        <translation>Помилка читання або запису комплексу.</translation>
    </message>
    <message>
        <source>The attempt to start advertising failed.</source>
        <translation>Не вдалося почати оголошення.</translation>
    </message>
    <message>
        <source>The local Bluetooth device with the address passed to the constructor of this class cannot be found or there is no local Bluetooth device.</source>
        <translation>Адаптер пристрою не знайдено.</translation>
    </message>
    <message>
        <source>The remote Bluetooth Low Energy device with the address passed to the constructor of this class cannot be found.</source>
        <translation>Комплекс не знайдено.</translation>
    </message>
    <message>
        <source>The remote device closed the connection.</source>
        <translation>Комплекс розірвав з'єднання.</translation>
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
    <name>UpgradeWorker</name>
    <message>
        <source>No private folder could be made for the password.</source>
        <translation>Не вдалося створити особисту папку для пароля.</translation>
    </message>
    <message>
        <source>The program was not upgraded. Press Enter to close this window.</source>
        <translation>Програму не оновлено. Натисніть Enter, щоб закрити це вікно.</translation>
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
    <name>Uploader</name>
    <message>
        <source>
Complite: %1 of %2 uploaded to base station</source>
        <translation>
Завершено: %1 з %2 вивантажено на базову станцію</translation>
    </message>
    <message>
        <source>Access error to the database file.</source>
        <translation>Помилка доступу до файлу бази даних.</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базової станції</translation>
    </message>
    <message>
        <source>Can not find the base station.</source>
        <translation>Базову станцію не знайдено.</translation>
    </message>
    <message>
        <source>Can't read the tests of the laptop.</source>
        <translation>Не вдалося прочитати тести ноутбука.</translation>
    </message>
    <message>
        <source>Can't save the data file %1.</source>
        <translation>Не вдалося зберегти файл даних %1.</translation>
    </message>
    <message>
        <source>Can't upload the test %1 of %2 (%3), and its rows written so far stay at the target.</source>
        <translation>Не вдалося вивантажити тест %1 з %2 (%3), і вже записані його рядки залишилися в місці призначення.</translation>
    </message>
    <message>
        <source>The test %1 of %2 (%3) is incomplete: measured points were lost or a check has no sample. It counts as failed.</source>
        <translation>Тест %1 з %2 (%3) неповний: виміряні точки втрачено або перевірка не має результату. Він вважається не пройденим.</translation>
    </message>
    <message>
        <source>Can't upload the test %1 of %2 (%3). It will be uploaded next time.</source>
        <translation>Не вдалося вивантажити тест %1 з %2 (%3). Його буде вивантажено наступного разу.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost; the upload is stopped.</source>
        <translation>Зв'язок з базовою станцією втрачено; вивантаження зупинено.</translation>
    </message>
    <message>
        <source>Test %1 of %2 (%3) was left incomplete by an interrupted upload; it is uploaded again.</source>
        <translation>Тест %1 з %2 (%3) залишився неповним після перерваного вивантаження; його вивантажується знову.</translation>
    </message>
    <message>
        <source>Current state:</source>
        <translation>Поточний стан:</translation>
    </message>
    <message>
        <source>File not selected</source>
        <translation>Файл не вибрано</translation>
    </message>
    <message>
        <source>Number of tests</source>
        <translation>Кількість тестів</translation>
    </message>
    <message>
        <source>Skip: %1 of %2 (%3)</source>
        <translation>Пропуск: %1 з %2 (%3)</translation>
    </message>
    <message>
        <source>The data file is not saved: not every test could be written to it.</source>
        <translation>Файл даних не збережено: не всі тести вдалося записати до нього.</translation>
    </message>
    <message>
        <source>Upload via file is started. File name: </source>
        <translation>Вивантаження у файл розпочато. Ім'я файлу: </translation>
    </message>
    <message>
        <source>Upload via net is started</source>
        <translation>Вивантаження через мережу розпочато</translation>
    </message>
    <message>
        <source>Uploaded: %1 of %2</source>
        <translation>Вивантажено: %1 з %2</translation>
    </message>
    <message>
        <source>Uploading: test %1 (%2)</source>
        <translation>Вивантаження: тест %1 (%2)</translation>
    </message>
    <message>
        <source>The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.</source>
        <translation>Базова станція доступна без TLS: вкажіть у конфігурації її центр сертифікації, щоб шифрувати з'єднання.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>(unknown)</source>
        <translation>(невідомо)</translation>
    </message>
    <message>
        <source>Assistents</source>
        <translation>Помічники</translation>
    </message>
    <message>
        <source>Constructors</source>
        <translation>Конструктори</translation>
    </message>
    <message>
        <source>Supervisors</source>
        <translation>Керівники</translation>
    </message>
    <message>
        <source>Testers</source>
        <translation>Випробувачі</translation>
    </message>
</context>
<context>
    <name>ValueCheck</name>
    <message>
        <source>P hi, kPa</source>
        <translation>P верх, кПа</translation>
    </message>
    <message>
        <source>P lo, kPa</source>
        <translation>P низ, кПа</translation>
    </message>
    <message>
        <source>P max, kPa:</source>
        <translation>P max, кПа:</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P ціль, кПа:</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Data is empty.</source>
        <translation>Дані відсутні.</translation>
    </message>
    <message>
        <source>Used line device is not found. Device ID: </source>
        <translation>Обладнання лінії не знайдено. ID обладнання: </translation>
    </message>
    <message>
        <source>Used line device is not found. Notify algorithm developer.</source>
        <translation>Обладнання лінії не знайдено. Повідомте розробника алгоритму.</translation>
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
