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
        <source>%1 could not be started.</source>
        <translation>не удалось запустить %1.</translation>
    </message>
    <message>
        <source>%1 could not be waited for.</source>
        <translation>не удалось дождаться завершения %1.</translation>
    </message>
    <message>
        <source>%1 did not exit normally.</source>
        <translation>%1 завершился с ошибкой.</translation>
    </message>
    <message>
        <source>(all)</source>
        <translation>(все)</translation>
    </message>
    <message>
        <source>Application is run. Version: </source>
        <translation>Приложение запущено. Версия: </translation>
    </message>
    <message>
        <source>Application version</source>
        <translation>Версия приложения</translation>
    </message>
    <message>
        <source>Are you sure You want to delete the test?</source>
        <translation>Вы уверены, что хотите удалить тест?</translation>
    </message>
    <message>
        <source>Are you sure you want to abort the diagnostic process?</source>
        <translation>Вы уверены, что хотите прервать диагностирование?</translation>
    </message>
    <message>
        <source>Are you sure you want to turn off the laptop?</source>
        <translation>Вы уверены, что хотите выключить ноутбук?</translation>
    </message>
    <message>
        <source>Assistant #</source>
        <translation>Помощник №</translation>
    </message>
    <message>
        <source>Assistant login or password is incorrect.</source>
        <translation>Неверный логин или пароль помощника.</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Authorization passed: </source>
        <translation>Авторизация пройдена: </translation>
    </message>
    <message>
        <source>Base station ip</source>
        <translation>IP базовой станции</translation>
    </message>
    <message>
        <source>Categorie list</source>
        <translation>Список категорий</translation>
    </message>
    <message>
        <source>Category has selected: </source>
        <translation>Выбрана категория: </translation>
    </message>
    <message>
        <source>Category isn't selected.</source>
        <translation>Категория не выбрана.</translation>
    </message>
    <message>
        <source>Check has selected: </source>
        <translation>Выбрана проверка: </translation>
    </message>
    <message>
        <source>Configuration edit date</source>
        <translation>Дата изменения конфигурации</translation>
    </message>
    <message>
        <source>Configuration version</source>
        <translation>Версия конфигурации</translation>
    </message>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несовместимая версия базы данных.</translation>
    </message>
    <message>
        <source>Database connected</source>
        <translation>База данных подключена</translation>
    </message>
    <message>
        <source>Database connection error.</source>
        <translation>Ошибка подключения к базе данных.</translation>
    </message>
    <message>
        <source>Database isn't connected</source>
        <translation>База данных не подключена</translation>
    </message>
    <message>
        <source>Database isn't connected.</source>
        <translation>База данных не подключена.</translation>
    </message>
    <message>
        <source>Database updated.</source>
        <translation>База данных обновлена.</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Версия базы данных</translation>
    </message>
    <message>
        <source>Datetime</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Denied access to log in.</source>
        <translation>Вход запрещён.</translation>
    </message>
    <message>
        <source>Device MAC-address</source>
        <translation>MAC-адрес комплекса</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Информация об устройстве</translation>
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
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Follow the instructions</source>
        <translation>Следуйте инструкциям</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Line has selected: </source>
        <translation>Выбрана линия: </translation>
    </message>
    <message>
        <source>Line is not descripted.</source>
        <translation>Линия не описана.</translation>
    </message>
    <message>
        <source>List of lines</source>
        <translation>Список линий</translation>
    </message>
    <message>
        <source>Login or password is incorrect.</source>
        <translation>Неверный логин или пароль.</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Logs are not exported to %1: %2</source>
        <translation>Журнал не выгружен в %1: %2</translation>
    </message>
    <message>
        <source>Logs are not exported: the folder "%1" is not a local folder.</source>
        <translation>Журнал не выгружен: папка "%1" не является локальной.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Object has selected: </source>
        <translation>Выбран объект: </translation>
    </message>
    <message>
        <source>Object is not descripted.</source>
        <translation>Объект не описан.</translation>
    </message>
    <message>
        <source>Objects list</source>
        <translation>Список объектов</translation>
    </message>
    <message>
        <source>Organization name</source>
        <translation>Организация</translation>
    </message>
    <message>
        <source>Please enter login and password of assistant</source>
        <translation>Введите логин и пароль помощника</translation>
    </message>
    <message>
        <source>Please enter your login and password</source>
        <translation>Введите логин и пароль</translation>
    </message>
    <message>
        <source>Power off laptop.</source>
        <translation>Выключение ноутбука.</translation>
    </message>
    <message>
        <source>Process exit code: %1, %2</source>
        <translation>Код завершения процесса: %1, %2</translation>
    </message>
    <message>
        <source>Refresh configuration</source>
        <translation>Обновить конфигурацию</translation>
    </message>
    <message>
        <source>Run application with superuser rigths: sudo talvomera-laptop</source>
        <translation>Запустите приложение с правами суперпользователя: sudo talvomera-laptop</translation>
    </message>
    <message>
        <source>Run application without superuser rigths</source>
        <translation>Запустите приложение без прав суперпользователя</translation>
    </message>
    <message>
        <source>Sample is not descripted.</source>
        <translation>Проверка не описана.</translation>
    </message>
    <message>
        <source>Save Dump File</source>
        <translation>Сохранить файл дампа</translation>
    </message>
    <message>
        <source>Saved by</source>
        <translation>Сохранил</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Выберите категорию</translation>
    </message>
    <message>
        <source>Select a line</source>
        <translation>Выберите линию</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Выберите объект</translation>
    </message>
    <message>
        <source>Select the check of interest</source>
        <translation>Выберите проверку</translation>
    </message>
    <message>
        <source>Serial number of the complex</source>
        <translation>Серийный номер комплекса</translation>
    </message>
    <message>
        <source>Session finished.</source>
        <translation>Сеанс завершён.</translation>
    </message>
    <message>
        <source>Sorry, this is impossible. Device isn't connected.</source>
        <translation>Невозможно: комплекс не подключен.</translation>
    </message>
    <message>
        <source>Summary of the device</source>
        <translation>Сведения о комплексе</translation>
    </message>
    <message>
        <source>System error, program stoped. Try to reboot or contact the developers.</source>
        <translation>Системная ошибка, программа остановлена. Перезагрузите ноутбук или обратитесь к разработчикам.</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Остаться</translation>
    </message>
    <message>
        <source>The settings are not saved: the marked values are refused. Leave without saving?</source>
        <translation>Настройки не сохранены: отмеченные значения не приняты. Выйти без сохранения?</translation>
    </message>
    <message>
        <source>Test has selected: </source>
        <translation>Выбран тест: </translation>
    </message>
    <message>
        <source>Test is not descripted.</source>
        <translation>Тест не описан.</translation>
    </message>
    <message>
        <source>Test list</source>
        <translation>Список пройденных диагностирований</translation>
    </message>
    <message>
        <source>Test removed: </source>
        <translation>Тест удалён: </translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>The assistant %1 is not stored.</source>
        <translation>Помощник %1 не сохранён.</translation>
    </message>
    <message>
        <source>The end time of the test %1 is not stored.</source>
        <translation>Время окончания теста %1 не сохранено.</translation>
    </message>
    <message>
        <source>The program could not be restarted. Start %1 again.</source>
        <translation>Не удалось перезапустить программу. Запустите %1 снова.</translation>
    </message>
    <message>
        <source>The program was not upgraded: apt failed.</source>
        <translation>Программа не обновлена: ошибка apt.</translation>
    </message>
    <message>
        <source>The program was not upgraded: sudo refused the password.</source>
        <translation>Программа не обновлена: sudo не принял пароль.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the configured package sources hold no version %1; installed: %2.</source>
        <translation>Программа не обновлена: в настроенных источниках пакетов нет версии %1; установлена: %2.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the terminal could not start.</source>
        <translation>Программа не обновлена: не удалось запустить терминал.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the terminal was closed before the upgrade ended.</source>
        <translation>Программа не обновлена: терминал закрыт до окончания обновления.</translation>
    </message>
    <message>
        <source>This account cannot use sudo: ask an administrator to install it.</source>
        <translation>Эта учётная запись не может использовать sudo: попросите администратора установить её.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>The test %1 is not removed completely.</source>
        <translation>Тест %1 удалён не полностью.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Выгрузка данных</translation>
    </message>
    <message>
        <source>The user %1 may not read %2. Add the user to the group %3: %4, then log out and log in again.</source>
        <translation>Пользователю %1 запрещено читать %2. Добавьте пользователя в группу %3: %4, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>To run it as %1, add that user to the group %2 once: %3, then log out and log in again.</source>
        <translation>Чтобы запускать приложение как %1, один раз добавьте этого пользователя в группу %2: %3, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>Uploading dump failed: %1</source>
        <translation>Сохранение дампа не удалось: %1</translation>
    </message>
    <message>
        <source>Uploading dump finished.</source>
        <translation>Сохранение дампа завершено.</translation>
    </message>
    <message>
        <source>Uploading dump started. File will be saved: %1</source>
        <translation>Сохранение дампа начато. Файл будет сохранён: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>User is not descripted.</source>
        <translation>Пользователь не описан.</translation>
    </message>
    <message>
        <source>View test</source>
        <translation>Просмотр теста</translation>
    </message>
    <message>
        <source>View test or create new</source>
        <translation>Просмотрите тест или создайте новый</translation>
    </message>
    <message>
        <source>the file %1 cannot be written.</source>
        <translation>невозможно записать файл %1.</translation>
    </message>
    <message>
        <source>the option file for %1 cannot be written.</source>
        <translation>невозможно записать файл параметров для %1.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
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
    <name>Category</name>
    <message>
        <source>Category "%1" will be skipped because it's in the trash.</source>
        <translation>Категория "%1" будет пропущена, так как она в корзине.</translation>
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
        <source>File name:</source>
        <translation>Имя файла:</translation>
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
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Версия программы</translation>
    </message>
    <message>
        <source>Battary</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Bootloader version</source>
        <translation>Версия загрузчика</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Зарядка</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Ток</translation>
    </message>
    <message>
        <source>Input - 1200 kPa</source>
        <translation>Вход - 1200 кПа</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Output - 1000 kPa</source>
        <translation>Выход - 1000 кПа</translation>
    </message>
    <message>
        <source>Output - 6 kPa</source>
        <translation>Выход - 6 кПа</translation>
    </message>
    <message>
        <source>Sensor break</source>
        <translation>Обрыв датчика</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Программное обеспечение</translation>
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
        <translation>Напряжение</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
    <message>
        <source>mA</source>
        <translation>мА</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
</context>
<context>
    <name>Diagnostic</name>
    <message>
        <source>Answer list is empty.</source>
        <translation>Список ответов пуст.</translation>
    </message>
    <message>
        <source>Answer list is empty. Notify algorithm developer.</source>
        <translation>Список ответов пуст. Сообщите разработчику алгоритма.</translation>
    </message>
    <message>
        <source>Data measured in the previous step will be lost. Continue?</source>
        <translation>Данные, измеренные на предыдущем шаге, будут потеряны. Продолжить?</translation>
    </message>
    <message>
        <source>Data measured will be lost. Continue?</source>
        <translation>Измеренные данные будут потеряны. Продолжить?</translation>
    </message>
    <message>
        <source>Diagnostic is run.</source>
        <translation>Диагностирование запущено.</translation>
    </message>
    <message>
        <source>Diagnostic is stopped.</source>
        <translation>Диагностирование остановлено.</translation>
    </message>
    <message>
        <source>Measured data of the check %1 is not removed.</source>
        <translation>Измеренные данные проверки %1 не удалены.</translation>
    </message>
    <message>
        <source>Measured data is stored again.</source>
        <translation>Измеренные данные снова сохраняются.</translation>
    </message>
    <message>
        <source>Measured data of the check %1 is incomplete: %2 points were lost. The check counts as failed.</source>
        <translation>Измеренные данные проверки %1 неполны: потеряно точек: %2. Проверка считается не пройденной.</translation>
    </message>
    <message>
        <source>The database does not answer: measured data waits and is stored when it is back.</source>
        <translation>База данных не отвечает: измеренные данные ждут и будут сохранены, когда она ответит.</translation>
    </message>
    <message>
        <source>Remove check.</source>
        <translation>Удаление проверки.</translation>
    </message>
    <message>
        <source>Step </source>
        <translation>Шаг </translation>
    </message>
    <message>
        <source>The answer to the check %1 is not removed.</source>
        <translation>Ответ на проверку %1 не удалён.</translation>
    </message>
    <message>
        <source>The answer to the check %1 is not stored.</source>
        <translation>Ответ на проверку %1 не сохранён.</translation>
    </message>
    <message>
        <source>The check is cancel.</source>
        <translation>Проверка отменена.</translation>
    </message>
    <message>
        <source>The check is finished.</source>
        <translation>Проверка завершена.</translation>
    </message>
    <message>
        <source>The check is run: </source>
        <translation>Проверка запущена: </translation>
    </message>
    <message>
        <source>The sample of the check %1 is not removed.</source>
        <translation>Результат проверки %1 не удалён.</translation>
    </message>
    <message>
        <source>The sample of the check %1 is not stored.</source>
        <translation>Результат проверки %1 не сохранён.</translation>
    </message>
    <message>
        <source>Used check is not found. Check ID: </source>
        <translation>Проверка не найдена. ID проверки: </translation>
    </message>
    <message>
        <source>Used check is not found. Notify algorithm developer.</source>
        <translation>Проверка не найдена. Сообщите разработчику алгоритма.</translation>
    </message>
    <message>
        <source>Used line device is not found. Device ID: </source>
        <translation>Оборудование линии не найдено. ID оборудования: </translation>
    </message>
    <message>
        <source>Used line device is not found. Notify algorithm developer.</source>
        <translation>Оборудование линии не найдено. Сообщите разработчику алгоритма.</translation>
    </message>
    <message>
        <source>Used template device is not found. Device ID: </source>
        <translation>Оборудование шаблона не найдено. ID оборудования: </translation>
    </message>
    <message>
        <source>Used template device is not found. Notify algorithm developer.</source>
        <translation>Оборудование шаблона не найдено. Сообщите разработчику алгоритма.</translation>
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
    <name>Downloader</name>
    <message>
        <source>Access error to the database file.</source>
        <translation>Ошибка доступа к файлу базы данных.</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базовой станции</translation>
    </message>
    <message>
        <source>Can not find the base station.</source>
        <translation>Базовая станция не найдена.</translation>
    </message>
    <message>
        <source>Can't refresh the settings.</source>
        <translation>Не удалось обновить настройки.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Answers.</source>
        <translation>Не удалось обновить таблицу ответов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Categories.</source>
        <translation>Не удалось обновить таблицу категорий.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Checks.</source>
        <translation>Не удалось обновить таблицу проверок.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Devices.</source>
        <translation>Не удалось обновить таблицу оборудования.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Dumpers.</source>
        <translation>Не удалось обновить таблицу сбросных клапанов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Keywords.</source>
        <translation>Не удалось обновить таблицу ключевых слов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineDumpers.</source>
        <translation>Не удалось обновить таблицу сбросных клапанов линий.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineLockers.</source>
        <translation>Не удалось обновить таблицу запорных клапанов линий.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineRegulators.</source>
        <translation>Не удалось обновить таблицу регуляторов линий.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineValves.</source>
        <translation>Не удалось обновить таблицу кранов линий.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Lockers.</source>
        <translation>Не удалось обновить таблицу запорных клапанов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of ObjectLines.</source>
        <translation>Не удалось обновить таблицу линий.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Objects.</source>
        <translation>Не удалось обновить таблицу объектов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Regulators.</source>
        <translation>Не удалось обновить таблицу регуляторов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Steps.</source>
        <translation>Не удалось обновить таблицу шагов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Templates.</source>
        <translation>Не удалось обновить таблицу шаблонов.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Users.</source>
        <translation>Не удалось обновить таблицу пользователей.</translation>
    </message>
    <message>
        <source>Can't remove the test %1 completely.</source>
        <translation>Не удалось полностью удалить тест %1.</translation>
    </message>
    <message>
        <source>Configuration edit date</source>
        <translation>Дата изменения конфигурации</translation>
    </message>
    <message>
        <source>Configuration version</source>
        <translation>Версия конфигурации</translation>
    </message>
    <message>
        <source>Current state:</source>
        <translation>Текущее состояние:</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Версия базы данных</translation>
    </message>
    <message>
        <source>Download via file is started. File name: </source>
        <translation>Загрузка из файла начата. Имя файла: </translation>
    </message>
    <message>
        <source>Download via net is started. Base station IP: </source>
        <translation>Загрузка по сети начата. IP базовой станции: </translation>
    </message>
    <message>
        <source>File not selected</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Nothing was changed: the previous configuration is kept.</source>
        <translation>Ничего не изменено: сохранена прежняя конфигурация.</translation>
    </message>
    <message>
        <source>Saved by</source>
        <translation>Сохранил</translation>
    </message>
    <message>
        <source>Settings is refreshed</source>
        <translation>Настройки обновлены</translation>
    </message>
    <message>
        <source>Table of Answers is refreshed.</source>
        <translation>Таблица ответов обновлена.</translation>
    </message>
    <message>
        <source>Table of Categories is refreshed.</source>
        <translation>Таблица категорий обновлена.</translation>
    </message>
    <message>
        <source>Table of Checks is refreshed.</source>
        <translation>Таблица проверок обновлена.</translation>
    </message>
    <message>
        <source>Table of Devices is refreshed.</source>
        <translation>Таблица оборудования обновлена.</translation>
    </message>
    <message>
        <source>Table of Dumpers is refreshed.</source>
        <translation>Таблица сбросных клапанов обновлена.</translation>
    </message>
    <message>
        <source>Table of Keywords is refreshed.</source>
        <translation>Таблица ключевых слов обновлена.</translation>
    </message>
    <message>
        <source>Table of LineDumpers is refreshed.</source>
        <translation>Таблица сбросных клапанов линий обновлена.</translation>
    </message>
    <message>
        <source>Table of LineLockers is refreshed.</source>
        <translation>Таблица запорных клапанов линий обновлена.</translation>
    </message>
    <message>
        <source>Table of LineRegulators is refreshed.</source>
        <translation>Таблица регуляторов линий обновлена.</translation>
    </message>
    <message>
        <source>Table of LineValves is refreshed.</source>
        <translation>Таблица кранов линий обновлена.</translation>
    </message>
    <message>
        <source>Table of Lockers is refreshed.</source>
        <translation>Таблица запорных клапанов обновлена.</translation>
    </message>
    <message>
        <source>Table of ObjectLines is refreshed.</source>
        <translation>Таблица линий обновлена.</translation>
    </message>
    <message>
        <source>Table of Objects is refreshed.</source>
        <translation>Таблица объектов обновлена.</translation>
    </message>
    <message>
        <source>Table of Regulators is refreshed.</source>
        <translation>Таблица регуляторов обновлена.</translation>
    </message>
    <message>
        <source>Table of Steps is refreshed.</source>
        <translation>Таблица шагов обновлена.</translation>
    </message>
    <message>
        <source>Table of Templates is refreshed.</source>
        <translation>Таблица шаблонов обновлена.</translation>
    </message>
    <message>
        <source>Table of Users is refreshed.</source>
        <translation>Таблица пользователей обновлена.</translation>
    </message>
    <message>
        <source>Test "%1" will be removed, because line doesn't exits</source>
        <translation>Тест "%1" будет удалён, так как линия не существует</translation>
    </message>
    <message>
        <source>This version of the file is not supported. Update 'talvomera-kit' to version 1.3.3 or more.</source>
        <translation>Эта версия файла не поддерживается. Обновите 'talvomera-kit' до версии 1.3.3 или выше.</translation>
    </message>
    <message>
        <source>The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.</source>
        <translation>Базовая станция доступна без TLS: укажите в конфигурации её центр сертификации, чтобы шифровать соединение.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost; nothing was changed.</source>
        <translation>Связь с базовой станцией потеряна; ничего не изменено.</translation>
    </message>
    <message>
        <source>The configuration can't be read; nothing was changed.</source>
        <translation>Не удалось прочитать конфигурацию; ничего не изменено.</translation>
    </message>
    <message>
        <source>The file holds no configuration; nothing was changed.</source>
        <translation>Файл не содержит конфигурации; ничего не изменено.</translation>
    </message>
    <message>
        <source>The base station holds no configuration; nothing was changed.</source>
        <translation>На базовой станции нет конфигурации; ничего не изменено.</translation>
    </message>
    <message>
        <source>The laptop's database has no version; nothing was changed.</source>
        <translation>У базы данных ноутбука нет версии; ничего не изменено.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost.</source>
        <translation>Связь с базовой станцией потеряна.</translation>
    </message>
    <message>
        <source>Table %1, row %2</source>
        <translation>Таблица %1, строка %2</translation>
    </message>
    <message>
        <source>the text of %1 is cut to %2 characters.</source>
        <translation>текст поля %1 обрезан до %2 символов.</translation>
    </message>
    <message>
        <source>the value of %1 is not valid.</source>
        <translation>значение поля %1 недопустимо.</translation>
    </message>
    <message>
        <source>the text of %1 holds characters that the laptop's database can't store.</source>
        <translation>текст поля %1 содержит символы, которые база данных ноутбука не может сохранить.</translation>
    </message>
    <message>
        <source>The configuration holds no user who can log in.</source>
        <translation>В конфигурации нет пользователя, который может войти.</translation>
    </message>
    <message>
        <source>Setting %1: the value holds characters that the laptop's database can't store.</source>
        <translation>Настройка %1: значение содержит символы, которые база данных ноутбука не может сохранить.</translation>
    </message>
    <message>
        <source>Setting %1: the value is cut to %2 characters.</source>
        <translation>Настройка %1: значение обрезано до %2 символов.</translation>
    </message>
</context>
<context>
    <name>FileDialogState</name>
    <message>
        <source>Desktop</source>
        <translation>Рабочий стол</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Документы</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Домашняя папка</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Изображения</translation>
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
        <translation>Без сортировки</translation>
    </message>
    <message>
        <source>Program updates available. Version: </source>
        <translation>Доступно обновление программы. Версия: </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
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
        <translation>Не удалось запустить программу %1.</translation>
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
        <source>P current, kPa</source>
        <translation>P текущее, кПа</translation>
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
        <translation>P цель, кПа:</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Close software</source>
        <translation>Закрыть программу</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Информация об устройстве</translation>
    </message>
    <message>
        <source>Hide software</source>
        <translation>Свернуть программу</translation>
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
        <source>Refresh configuration</source>
        <translation>Обновить конфигурацию</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Test list</source>
        <translation>Список пройденных тестов</translation>
    </message>
    <message>
        <source>Up load data to base station</source>
        <translation>Выгрузить данные</translation>
    </message>
</context>
<context>
    <name>MinimumCheck</name>
    <message>
        <source>P current, kPa</source>
        <translation>P текущее, кПа</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P цель, кПа:</translation>
    </message>
    <message>
        <source>Pmax, kPa:</source>
        <translation>Pmax, кПа:</translation>
    </message>
</context>
<context>
    <name>Object</name>
    <message>
        <source>Object "%1 &gt; %2" will be skipped because it's in the trash.</source>
        <translation>Объект "%1 &gt; %2" будет пропущен, так как он в корзине.</translation>
    </message>
</context>
<context>
    <name>ObjectLine</name>
    <message>
        <source>Objectline "%1 &gt; %2 &gt; %3" will be skipped because it's in the trash.</source>
        <translation>Линия "%1 &gt; %2 &gt; %3" будет пропущена, так как она в корзине.</translation>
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
    <name>QObject</name>
    <message>
        <source>Dumper not found</source>
        <translation>Сбросной клапан не найден</translation>
    </message>
    <message>
        <source>Locker not found</source>
        <translation>Запорный клапан не найден</translation>
    </message>
    <message>
        <source>Regulator not found</source>
        <translation>Регулятор не найден</translation>
    </message>
    <message>
        <source>The file %1 is intended for talvomera-kit</source>
        <translation>Файл %1 предназначен для talvomera-kit</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source> setting isn't exist.</source>
        <translation> настройка не существует.</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number of 0 or more.</source>
        <translation>%1: «%2» не является числом не меньше 0.</translation>
    </message>
    <message>
        <source>%1: "%2" is not a whole number from 0 to %3.</source>
        <translation>%1: «%2» не является целым числом от 0 до %3.</translation>
    </message>
    <message>
        <source>Base station IP: "%1" is not an IP address such as 192.168.1.10.</source>
        <translation>IP базовой станции: «%1» не является IP-адресом вида 192.168.1.10.</translation>
    </message>
    <message>
        <source>MAC address of the device: "%1" is not six pairs of hexadecimal digits such as 74:76:6D:11:22:33.</source>
        <translation>MAC-адрес комплекса: «%1» не является шестью парами шестнадцатеричных цифр вида 74:76:6D:11:22:33.</translation>
    </message>
    <message>
        <source>Serial Number of the complex: "%1" may hold decimal digits only.</source>
        <translation>Серийный номер комплекса: «%1» может содержать только цифры.</translation>
    </message>
    <message>
        <source>Settings are not saved.</source>
        <translation>Настройки не сохранены.</translation>
    </message>
    <message>
        <source>Settings are not saved: the database did not take them.</source>
        <translation>Настройки не сохранены: база данных их не приняла.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(неизвестно)</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базовой станции</translation>
    </message>
    <message>
        <source>Base station IP has changed. Current base station IP: </source>
        <translation>IP базовой станции изменён. Текущий IP базовой станции: </translation>
    </message>
    <message>
        <source>Device MAC has changed. Current device MAC: </source>
        <translation>MAC комплекса изменён. Текущий MAC комплекса: </translation>
    </message>
    <message>
        <source>Input volume, dm3</source>
        <translation>Входной объём, дм3</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Language has changed. Current language: </source>
        <translation>Язык изменён. Текущий язык: </translation>
    </message>
    <message>
        <source>Language is not saved: "%1" is not one of ru, by, ua, en.</source>
        <translation>Язык не сохранён: "%1" не является одним из ru, by, ua, en.</translation>
    </message>
    <message>
        <source>MAC address of the device</source>
        <translation>MAC-адрес комплекса</translation>
    </message>
    <message>
        <source>Output sensor limit, kPa</source>
        <translation>Предел выходного датчика, кПа</translation>
    </message>
    <message>
        <source>Output volume, dm3</source>
        <translation>Выходной объём, дм3</translation>
    </message>
    <message>
        <source>Sensor 0 accuracy, kPa</source>
        <translation>Точность датчика 0, кПа</translation>
    </message>
    <message>
        <source>Sensor 0 precision</source>
        <translation>Знаков после запятой датчика 0</translation>
    </message>
    <message>
        <source>Sensor 1 accuracy, kPa</source>
        <translation>Точность датчика 1, кПа</translation>
    </message>
    <message>
        <source>Sensor 1 precision</source>
        <translation>Знаков после запятой датчика 1</translation>
    </message>
    <message>
        <source>Sensor 2 accuracy, kPa</source>
        <translation>Точность датчика 2, кПа</translation>
    </message>
    <message>
        <source>Sensor 2 precision</source>
        <translation>Знаков после запятой датчика 2</translation>
    </message>
    <message>
        <source>Sensor precision is not saved: %1 is not a whole number from 0 to %2.</source>
        <translation>Знаков после запятой не сохранено: %1 не является целым числом от 0 до %2.</translation>
    </message>
    <message>
        <source>Serial Number of the complex</source>
        <translation>Серийный номер комплекса</translation>
    </message>
    <message>
        <source>Serial has changed. Current serial: </source>
        <translation>Серийный номер изменён. Текущий серийный номер: </translation>
    </message>
    <message>
        <source>Serial is not saved: it may hold decimal digits only.</source>
        <translation>Серийный номер не сохранён: он может содержать только цифры.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>Step</name>
    <message>
        <source>Step "%1" in template "%2" will be skipped because it's in the trash.</source>
        <translation>Шаг "%1" в шаблоне "%2" будет пропущен, так как он в корзине.</translation>
    </message>
</context>
<context>
    <name>Talvomera</name>
    <message>
        <source>An unknown error has occurred.</source>
        <translation>Произошла неизвестная ошибка.</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Ошибка связи</translation>
    </message>
    <message>
        <source>Device MAC-address is not valid: %1</source>
        <translation>Неверный MAC-адрес комплекса: %1</translation>
    </message>
    <message>
        <source>The access code of the device is not configured: set access_code in the [kit] section of %1.</source>
        <translation>Код доступа комплекса не настроен: задайте access_code в разделе [kit] файла %1.</translation>
    </message>
    <message>
        <source>The attempt to connect to the remote device failed.</source>
        <translation>Не удалось подключиться к комплексу.</translation>
    </message>
    <message>
        <source>The attempt to read from or write to the remote device failed.</source>
        <translation>Ошибка чтения или записи комплекса.</translation>
    </message>
    <message>
        <source>The attempt to start advertising failed.</source>
        <translation>Не удалось начать объявление.</translation>
    </message>
    <message>
        <source>The local Bluetooth device with the address passed to the constructor of this class cannot be found or there is no local Bluetooth device.</source>
        <translation>Адаптер устройства не найден.</translation>
    </message>
    <message>
        <source>The remote Bluetooth Low Energy device with the address passed to the constructor of this class cannot be found.</source>
        <translation>Комплекс не найден.</translation>
    </message>
    <message>
        <source>The remote device closed the connection.</source>
        <translation>Комплекс разорвал соединение.</translation>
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
    <name>UpgradeWorker</name>
    <message>
        <source>No private folder could be made for the password.</source>
        <translation>Не удалось создать личную папку для пароля.</translation>
    </message>
    <message>
        <source>The program was not upgraded. Press Enter to close this window.</source>
        <translation>Программа не обновлена. Нажмите Enter, чтобы закрыть это окно.</translation>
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
    <name>Uploader</name>
    <message>
        <source>
Complite: %1 of %2 uploaded to base station</source>
        <translation>
Завершено: %1 из %2 выгружено на базовую станцию</translation>
    </message>
    <message>
        <source>Access error to the database file.</source>
        <translation>Ошибка доступа к файлу базы данных.</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базовой станции</translation>
    </message>
    <message>
        <source>Can not find the base station.</source>
        <translation>Базовая станция не найдена.</translation>
    </message>
    <message>
        <source>Can't read the tests of the laptop.</source>
        <translation>Не удалось прочитать тесты ноутбука.</translation>
    </message>
    <message>
        <source>Can't save the data file %1.</source>
        <translation>Не удалось сохранить файл данных %1.</translation>
    </message>
    <message>
        <source>Can't upload the test %1 of %2 (%3), and its rows written so far stay at the target.</source>
        <translation>Не удалось выгрузить тест %1 из %2 (%3), и уже записанные его строки остались в месте назначения.</translation>
    </message>
    <message>
        <source>The test %1 of %2 (%3) is incomplete: measured points were lost or a check has no sample. It counts as failed.</source>
        <translation>Тест %1 из %2 (%3) неполон: измеренные точки потеряны или у проверки нет результата. Он считается не пройденным.</translation>
    </message>
    <message>
        <source>Can't upload the test %1 of %2 (%3). It will be uploaded next time.</source>
        <translation>Не удалось выгрузить тест %1 из %2 (%3). Он будет выгружен в следующий раз.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost; the upload is stopped.</source>
        <translation>Связь с базовой станцией потеряна; выгрузка остановлена.</translation>
    </message>
    <message>
        <source>Test %1 of %2 (%3) was left incomplete by an interrupted upload; it is uploaded again.</source>
        <translation>Тест %1 из %2 (%3) остался неполным после прерванной выгрузки; он выгружается заново.</translation>
    </message>
    <message>
        <source>Current state:</source>
        <translation>Текущее состояние:</translation>
    </message>
    <message>
        <source>File not selected</source>
        <translation>Файл не выбран</translation>
    </message>
    <message>
        <source>Number of tests</source>
        <translation>Количество тестов</translation>
    </message>
    <message>
        <source>Skip: %1 of %2 (%3)</source>
        <translation>Пропуск: %1 из %2 (%3)</translation>
    </message>
    <message>
        <source>The data file is not saved: not every test could be written to it.</source>
        <translation>Файл данных не сохранён: не все тесты удалось записать в него.</translation>
    </message>
    <message>
        <source>Upload via file is started. File name: </source>
        <translation>Выгрузка в файл начата. Имя файла: </translation>
    </message>
    <message>
        <source>Upload via net is started</source>
        <translation>Выгрузка по сети начата</translation>
    </message>
    <message>
        <source>Uploaded: %1 of %2</source>
        <translation>Выгружено: %1 из %2</translation>
    </message>
    <message>
        <source>Uploading: test %1 (%2)</source>
        <translation>Выгрузка: тест %1 (%2)</translation>
    </message>
    <message>
        <source>The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.</source>
        <translation>Базовая станция доступна без TLS: укажите в конфигурации её центр сертификации, чтобы шифровать соединение.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>(unknown)</source>
        <translation>(неизвестно)</translation>
    </message>
    <message>
        <source>Assistents</source>
        <translation>Помощники</translation>
    </message>
    <message>
        <source>Constructors</source>
        <translation>Конструкторы</translation>
    </message>
    <message>
        <source>Supervisors</source>
        <translation>Руководители</translation>
    </message>
    <message>
        <source>Testers</source>
        <translation>Испытатели</translation>
    </message>
    <message>
        <source>User "%1" will be skipped because it's in the trash.</source>
        <translation>Пользователь "%1" будет пропущен, так как он в корзине.</translation>
    </message>
    <message>
        <source>User will be skipped because it's in the trashcan.</source>
        <translation>Пользователь будет пропущен, так как он в корзине.</translation>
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
        <translation>P цель, кПа:</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Data is empty.</source>
        <translation>Данные отсутствуют.</translation>
    </message>
    <message>
        <source>Used line device is not found. Device ID: </source>
        <translation>Оборудование линии не найдено. ID оборудования: </translation>
    </message>
    <message>
        <source>Used line device is not found. Notify algorithm developer.</source>
        <translation>Оборудование линии не найдено. Сообщите разработчику алгоритма.</translation>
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
