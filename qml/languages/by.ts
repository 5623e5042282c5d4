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
        <source>%1 could not be started.</source>
        <translation>не ўдалося запусціць %1.</translation>
    </message>
    <message>
        <source>%1 could not be waited for.</source>
        <translation>не ўдалося дачакацца завяршэння %1.</translation>
    </message>
    <message>
        <source>%1 did not exit normally.</source>
        <translation>%1 завяршыўся з памылкай.</translation>
    </message>
    <message>
        <source>(all)</source>
        <translation>(усе)</translation>
    </message>
    <message>
        <source>Application is run. Version: </source>
        <translation>Праграма запушчана. Версія: </translation>
    </message>
    <message>
        <source>Application version</source>
        <translation>Версія праграмы</translation>
    </message>
    <message>
        <source>Are you sure You want to delete the test?</source>
        <translation>Вы ўпэўнены, што хочаце выдаліць тэст?</translation>
    </message>
    <message>
        <source>Are you sure you want to abort the diagnostic process?</source>
        <translation>Вы ўпэўнены, што хочаце перапыніць дыягнаставанне?</translation>
    </message>
    <message>
        <source>Are you sure you want to turn off the laptop?</source>
        <translation>Вы ўпэўнены, што хочаце выключыць ноўтбук?</translation>
    </message>
    <message>
        <source>Assistant #</source>
        <translation>Памочнік №</translation>
    </message>
    <message>
        <source>Assistant login or password is incorrect.</source>
        <translation>Няправільны лагін або пароль памочніка.</translation>
    </message>
    <message>
        <source>Authorization</source>
        <translation>Аўтарызацыя</translation>
    </message>
    <message>
        <source>Authorization passed: </source>
        <translation>Аўтарызацыя пройдзена: </translation>
    </message>
    <message>
        <source>Base station ip</source>
        <translation>IP базавай станцыі</translation>
    </message>
    <message>
        <source>Categorie list</source>
        <translation>Спіс катэгорый</translation>
    </message>
    <message>
        <source>Category has selected: </source>
        <translation>Выбрана катэгорыя: </translation>
    </message>
    <message>
        <source>Category isn't selected.</source>
        <translation>Катэгорыя не выбрана.</translation>
    </message>
    <message>
        <source>Check has selected: </source>
        <translation>Выбрана праверка: </translation>
    </message>
    <message>
        <source>Configuration edit date</source>
        <translation>Дата змянення канфігурацыі</translation>
    </message>
    <message>
        <source>Configuration version</source>
        <translation>Версія канфігурацыі</translation>
    </message>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несумяшчальная версія базы дадзеных.</translation>
    </message>
    <message>
        <source>Database connected</source>
        <translation>База даных падключана</translation>
    </message>
    <message>
        <source>Database connection error.</source>
        <translation>Памылка падключэння да базы даных.</translation>
    </message>
    <message>
        <source>Database isn't connected</source>
        <translation>База даных не падключана</translation>
    </message>
    <message>
        <source>Database isn't connected.</source>
        <translation>База даных не падключана.</translation>
    </message>
    <message>
        <source>Database updated.</source>
        <translation>База дадзеных абноўлена.</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Версія базы даных</translation>
    </message>
    <message>
        <source>Datetime</source>
        <translation>Дата і час</translation>
    </message>
    <message>
        <source>Denied access to log in.</source>
        <translation>Уваход забаронены.</translation>
    </message>
    <message>
        <source>Device MAC-address</source>
        <translation>MAC-адрас комплекса</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Інфармацыя пра прыладу</translation>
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
        <source>Error</source>
        <translation>Памылка</translation>
    </message>
    <message>
        <source>Follow the instructions</source>
        <translation>Выконвайце інструкцыі</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Інфармацыя</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Выйсці</translation>
    </message>
    <message>
        <source>Line has selected: </source>
        <translation>Выбрана лінія: </translation>
    </message>
    <message>
        <source>Line is not descripted.</source>
        <translation>Лінія не апісана.</translation>
    </message>
    <message>
        <source>List of lines</source>
        <translation>Спіс ліній</translation>
    </message>
    <message>
        <source>Login or password is incorrect.</source>
        <translation>Няправільны лагін або пароль.</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Logs are not exported to %1: %2</source>
        <translation>Журнал не выгружаны ў %1: %2</translation>
    </message>
    <message>
        <source>Logs are not exported: the folder "%1" is not a local folder.</source>
        <translation>Журнал не выгружаны: папка "%1" не з'яўляецца лакальнай.</translation>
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
        <translation>Выбраны аб'ект: </translation>
    </message>
    <message>
        <source>Object is not descripted.</source>
        <translation>Аб'ект не апісаны.</translation>
    </message>
    <message>
        <source>Objects list</source>
        <translation>Спіс аб'ектаў</translation>
    </message>
    <message>
        <source>Organization name</source>
        <translation>Арганізацыя</translation>
    </message>
    <message>
        <source>Please enter login and password of assistant</source>
        <translation>Увядзіце лагін і пароль памочніка</translation>
    </message>
    <message>
        <source>Please enter your login and password</source>
        <translation>Увядзіце лагін і пароль</translation>
    </message>
    <message>
        <source>Power off laptop.</source>
        <translation>Выключэнне ноўтбука.</translation>
    </message>
    <message>
        <source>Process exit code: %1, %2</source>
        <translation>Код завяршэння працэсу: %1, %2</translation>
    </message>
    <message>
        <source>Refresh configuration</source>
        <translation>Абнавіць канфігурацыю</translation>
    </message>
    <message>
        <source>Run application with superuser rigths: sudo talvomera-laptop</source>
        <translation>Запусціце праграму з правамі суперкарыстальніка: sudo talvomera-laptop</translation>
    </message>
    <message>
        <source>Run application without superuser rigths</source>
        <translation>Запусціце праграму без правоў суперкарыстальніка</translation>
    </message>
    <message>
        <source>Sample is not descripted.</source>
        <translation>Праверка не апісана.</translation>
    </message>
    <message>
        <source>Save Dump File</source>
        <translation>Захаваць файл дампа</translation>
    </message>
    <message>
        <source>Saved by</source>
        <translation>Захаваў</translation>
    </message>
    <message>
        <source>Select a category</source>
        <translation>Выберыце катэгорыю</translation>
    </message>
    <message>
        <source>Select a line</source>
        <translation>Выберыце лінію</translation>
    </message>
    <message>
        <source>Select an object</source>
        <translation>Выберыце аб'ект</translation>
    </message>
    <message>
        <source>Select the check of interest</source>
        <translation>Выберыце праверку</translation>
    </message>
    <message>
        <source>Serial number of the complex</source>
        <translation>Серыйны нумар комплекса</translation>
    </message>
    <message>
        <source>Session finished.</source>
        <translation>Сеанс завершаны.</translation>
    </message>
    <message>
        <source>Sorry, this is impossible. Device isn't connected.</source>
        <translation>Немагчыма: комплекс не падключаны.</translation>
    </message>
    <message>
        <source>Summary of the device</source>
        <translation>Звесткі пра комплекс</translation>
    </message>
    <message>
        <source>System error, program stoped. Try to reboot or contact the developers.</source>
        <translation>Сістэмная памылка, праграма спынена. Перазагрузіце ноўтбук або звярніцеся да распрацоўшчыкаў.</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Застацца</translation>
    </message>
    <message>
        <source>The settings are not saved: the marked values are refused. Leave without saving?</source>
        <translation>Налады не захаваны: адзначаныя значэнні не прынятыя. Выйсці без захавання?</translation>
    </message>
    <message>
        <source>Test has selected: </source>
        <translation>Выбраны тэст: </translation>
    </message>
    <message>
        <source>Test is not descripted.</source>
        <translation>Тэст не апісаны.</translation>
    </message>
    <message>
        <source>Test list</source>
        <translation>Спіс пройдзеных дыягнаставанняў</translation>
    </message>
    <message>
        <source>Test removed: </source>
        <translation>Тэст выдалены: </translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Тэкст</translation>
    </message>
    <message>
        <source>The assistant %1 is not stored.</source>
        <translation>Памочнік %1 не захаваны.</translation>
    </message>
    <message>
        <source>The end time of the test %1 is not stored.</source>
        <translation>Час заканчэння тэста %1 не захаваны.</translation>
    </message>
    <message>
        <source>The program could not be restarted. Start %1 again.</source>
        <translation>Не ўдалося перазапусціць праграму. Запусціце %1 зноў.</translation>
    </message>
    <message>
        <source>The program was not upgraded: apt failed.</source>
        <translation>Праграма не абноўлена: памылка apt.</translation>
    </message>
    <message>
        <source>The program was not upgraded: sudo refused the password.</source>
        <translation>Праграма не абноўлена: sudo не прыняў пароль.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the configured package sources hold no version %1; installed: %2.</source>
        <translation>Праграма не абноўлена: у наладжаных крыніцах пакетаў няма версіі %1; усталявана: %2.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the terminal could not start.</source>
        <translation>Праграма не абноўлена: не ўдалося запусціць тэрмінал.</translation>
    </message>
    <message>
        <source>The program was not upgraded: the terminal was closed before the upgrade ended.</source>
        <translation>Праграма не абноўлена: тэрмінал закрыты да заканчэння абнаўлення.</translation>
    </message>
    <message>
        <source>This account cannot use sudo: ask an administrator to install it.</source>
        <translation>Гэты ўліковы запіс не можа выкарыстоўваць sudo: папрасіце адміністратара ўсталяваць яе.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>няма</translation>
    </message>
    <message>
        <source>The test %1 is not removed completely.</source>
        <translation>Тэст %1 выдалены не цалкам.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тып</translation>
    </message>
    <message>
        <source>Upload configuration</source>
        <translation>Выгрузка дадзеных</translation>
    </message>
    <message>
        <source>The user %1 may not read %2. Add the user to the group %3: %4, then log out and log in again.</source>
        <translation>Карыстальніку %1 забаронена чытаць %2. Дадайце карыстальніка ў групу %3: %4, потым выйдзіце з сістэмы і ўвайдзіце зноў.</translation>
    </message>
    <message>
        <source>To run it as %1, add that user to the group %2 once: %3, then log out and log in again.</source>
        <translation>Каб запускаць праграму як %1, адзін раз дадайце гэтага карыстальніка ў групу %2: %3, потым выйдзіце з сістэмы і ўвайдзіце зноў.</translation>
    </message>
    <message>
        <source>Uploading dump failed: %1</source>
        <translation>Захаванне дампа не ўдалося: %1</translation>
    </message>
    <message>
        <source>Uploading dump finished.</source>
        <translation>Захаванне дампа завершана.</translation>
    </message>
    <message>
        <source>Uploading dump started. File will be saved: %1</source>
        <translation>Захаванне дампа пачата. Файл будзе захаваны: %1</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Карыстальнік</translation>
    </message>
    <message>
        <source>User is not descripted.</source>
        <translation>Карыстальнік не апісаны.</translation>
    </message>
    <message>
        <source>View test</source>
        <translation>Прагляд тэста</translation>
    </message>
    <message>
        <source>View test or create new</source>
        <translation>Праглядзіце тэст або стварыце новы</translation>
    </message>
    <message>
        <source>the file %1 cannot be written.</source>
        <translation>немагчыма запісаць файл %1.</translation>
    </message>
    <message>
        <source>the option file for %1 cannot be written.</source>
        <translation>немагчыма запісаць файл параметраў для %1.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налады</translation>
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
    <name>Category</name>
    <message>
        <source>Category "%1" will be skipped because it's in the trash.</source>
        <translation>Катэгорыя "%1" будзе прапушчана, бо яна ў сметніцы.</translation>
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
        <translation>Імя файла:</translation>
    </message>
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
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Версія праграмы</translation>
    </message>
    <message>
        <source>Battary</source>
        <translation>Батарэя</translation>
    </message>
    <message>
        <source>Bootloader version</source>
        <translation>Версія загрузчыка</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Зарадка</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Ток</translation>
    </message>
    <message>
        <source>Input - 1200 kPa</source>
        <translation>Уваход - 1200 кПа</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Узровень</translation>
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
        <translation>Выхад - 1000 кПа</translation>
    </message>
    <message>
        <source>Output - 6 kPa</source>
        <translation>Выхад - 6 кПа</translation>
    </message>
    <message>
        <source>Sensor break</source>
        <translation>Паломка датчыка</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчыкі</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Праграмнае забеспячэнне</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Тэмпература</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напружанне</translation>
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
        <translation>Спіс адказаў пусты.</translation>
    </message>
    <message>
        <source>Answer list is empty. Notify algorithm developer.</source>
        <translation>Спіс адказаў пусты. Паведаміце распрацоўшчыку алгарытму.</translation>
    </message>
    <message>
        <source>Data measured in the previous step will be lost. Continue?</source>
        <translation>Дадзеныя, вымераныя на папярэднім кроку, будуць страчаны. Працягнуць?</translation>
    </message>
    <message>
        <source>Data measured will be lost. Continue?</source>
        <translation>Вымераныя дадзеныя будуць страчаны. Працягнуць?</translation>
    </message>
    <message>
        <source>Diagnostic is run.</source>
        <translation>Дыягнаставанне запушчана.</translation>
    </message>
    <message>
        <source>Diagnostic is stopped.</source>
        <translation>Дыягнаставанне спынена.</translation>
    </message>
    <message>
        <source>Measured data of the check %1 is not removed.</source>
        <translation>Вымераныя дадзеныя праверкі %1 не выдалены.</translation>
    </message>
    <message>
        <source>Measured data is stored again.</source>
        <translation>Вымераныя дадзеныя зноў захоўваюцца.</translation>
    </message>
    <message>
        <source>Measured data of the check %1 is incomplete: %2 points were lost. The check counts as failed.</source>
        <translation>Вымераныя дадзеныя праверкі %1 няпоўныя: страчана пунктаў: %2. Праверка лічыцца не пройдзенай.</translation>
    </message>
    <message>
        <source>The database does not answer: measured data waits and is stored when it is back.</source>
        <translation>База даных не адказвае: вымераныя дадзеныя чакаюць і будуць захаваны, калі яна адкажа.</translation>
    </message>
    <message>
        <source>Remove check.</source>
        <translation>Выдаленне праверкі.</translation>
    </message>
    <message>
        <source>Step </source>
        <translation>Крок </translation>
    </message>
    <message>
        <source>The answer to the check %1 is not removed.</source>
        <translation>Адказ на праверку %1 не выдалены.</translation>
    </message>
    <message>
        <source>The answer to the check %1 is not stored.</source>
        <translation>Адказ на праверку %1 не захаваны.</translation>
    </message>
    <message>
        <source>The check is cancel.</source>
        <translation>Праверка адменена.</translation>
    </message>
    <message>
        <source>The check is finished.</source>
        <translation>Праверка завершана.</translation>
    </message>
    <message>
        <source>The check is run: </source>
        <translation>Праверка запушчана: </translation>
    </message>
    <message>
        <source>The sample of the check %1 is not removed.</source>
        <translation>Вынік праверкі %1 не выдалены.</translation>
    </message>
    <message>
        <source>The sample of the check %1 is not stored.</source>
        <translation>Вынік праверкі %1 не захаваны.</translation>
    </message>
    <message>
        <source>Used check is not found. Check ID: </source>
        <translation>Праверка не знойдзена. ID праверкі: </translation>
    </message>
    <message>
        <source>Used check is not found. Notify algorithm developer.</source>
        <translation>Праверка не знойдзена. Паведаміце распрацоўшчыку алгарытму.</translation>
    </message>
    <message>
        <source>Used line device is not found. Device ID: </source>
        <translation>Абсталяванне лініі не знойдзена. ID абсталявання: </translation>
    </message>
    <message>
        <source>Used line device is not found. Notify algorithm developer.</source>
        <translation>Абсталяванне лініі не знойдзена. Паведаміце распрацоўшчыку алгарытму.</translation>
    </message>
    <message>
        <source>Used template device is not found. Device ID: </source>
        <translation>Абсталяванне шаблону не знойдзена. ID абсталявання: </translation>
    </message>
    <message>
        <source>Used template device is not found. Notify algorithm developer.</source>
        <translation>Абсталяванне шаблону не знойдзена. Паведаміце распрацоўшчыку алгарытму.</translation>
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
    <name>Downloader</name>
    <message>
        <source>Access error to the database file.</source>
        <translation>Памылка доступу да файла базы даных.</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базавай станцыі</translation>
    </message>
    <message>
        <source>Can not find the base station.</source>
        <translation>Базавая станцыя не знойдзена.</translation>
    </message>
    <message>
        <source>Can't refresh the settings.</source>
        <translation>Не ўдалося абнавіць налады.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Answers.</source>
        <translation>Не ўдалося абнавіць табліцу адказаў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Categories.</source>
        <translation>Не ўдалося абнавіць табліцу катэгорый.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Checks.</source>
        <translation>Не ўдалося абнавіць табліцу праверак.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Devices.</source>
        <translation>Не ўдалося абнавіць табліцу абсталявання.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Dumpers.</source>
        <translation>Не ўдалося абнавіць табліцу скідных клапанаў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Keywords.</source>
        <translation>Не ўдалося абнавіць табліцу ключавых слоў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineDumpers.</source>
        <translation>Не ўдалося абнавіць табліцу скідных клапанаў ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineLockers.</source>
        <translation>Не ўдалося абнавіць табліцу запорных клапанаў ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineRegulators.</source>
        <translation>Не ўдалося абнавіць табліцу рэгулятараў ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of LineValves.</source>
        <translation>Не ўдалося абнавіць табліцу кранаў ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Lockers.</source>
        <translation>Не ўдалося абнавіць табліцу запорных клапанаў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of ObjectLines.</source>
        <translation>Не ўдалося абнавіць табліцу ліній.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Objects.</source>
        <translation>Не ўдалося абнавіць табліцу аб'ектаў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Regulators.</source>
        <translation>Не ўдалося абнавіць табліцу рэгулятараў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Steps.</source>
        <translation>Не ўдалося абнавіць табліцу крокаў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Templates.</source>
        <translation>Не ўдалося абнавіць табліцу шаблонаў.</translation>
    </message>
    <message>
        <source>Can't refresh the table of Users.</source>
        <translation>Не ўдалося абнавіць табліцу карыстальнікаў.</translation>
    </message>
    <message>
        <source>Can't remove the test %1 completely.</source>
        <translation>Не ўдалося цалкам выдаліць тэст %1.</translation>
    </message>
    <message>
        <source>Configuration edit date</source>
        <translation>Дата змянення канфігурацыі</translation>
    </message>
    <message>
        <source>Configuration version</source>
        <translation>Версія канфігурацыі</translation>
    </message>
    <message>
        <source>Current state:</source>
        <translation>Бягучы стан:</translation>
    </message>
    <message>
        <source>Database version</source>
        <translation>Версія базы даных</translation>
    </message>
    <message>
        <source>Download via file is started. File name: </source>
        <translation>Загрузка з файла пачата. Імя файла: </translation>
    </message>
    <message>
        <source>Download via net is started. Base station IP: </source>
        <translation>Загрузка па сетцы пачата. IP базавай станцыі: </translation>
    </message>
    <message>
        <source>File not selected</source>
        <translation>Файл не выбраны</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Завершана</translation>
    </message>
    <message>
        <source>Nothing was changed: the previous configuration is kept.</source>
        <translation>Нічога не зменена: захавана ранейшая канфігурацыя.</translation>
    </message>
    <message>
        <source>Saved by</source>
        <translation>Захаваў</translation>
    </message>
    <message>
        <source>Settings is refreshed</source>
        <translation>Налады абноўлены</translation>
    </message>
    <message>
        <source>Table of Answers is refreshed.</source>
        <translation>Табліца адказаў абноўлена.</translation>
    </message>
    <message>
        <source>Table of Categories is refreshed.</source>
        <translation>Табліца катэгорый абноўлена.</translation>
    </message>
    <message>
        <source>Table of Checks is refreshed.</source>
        <translation>Табліца праверак абноўлена.</translation>
    </message>
    <message>
        <source>Table of Devices is refreshed.</source>
        <translation>Табліца абсталявання абноўлена.</translation>
    </message>
    <message>
        <source>Table of Dumpers is refreshed.</source>
        <translation>Табліца скідных клапанаў абноўлена.</translation>
    </message>
    <message>
        <source>Table of Keywords is refreshed.</source>
        <translation>Табліца ключавых слоў абноўлена.</translation>
    </message>
    <message>
        <source>Table of LineDumpers is refreshed.</source>
        <translation>Табліца скідных клапанаў ліній абноўлена.</translation>
    </message>
    <message>
        <source>Table of LineLockers is refreshed.</source>
        <translation>Табліца запорных клапанаў ліній абноўлена.</translation>
    </message>
    <message>
        <source>Table of LineRegulators is refreshed.</source>
        <translation>Табліца рэгулятараў ліній абноўлена.</translation>
    </message>
    <message>
        <source>Table of LineValves is refreshed.</source>
        <translation>Табліца кранаў ліній абноўлена.</translation>
    </message>
    <message>
        <source>Table of Lockers is refreshed.</source>
        <translation>Табліца запорных клапанаў абноўлена.</translation>
    </message>
    <message>
        <source>Table of ObjectLines is refreshed.</source>
        <translation>Табліца ліній абноўлена.</translation>
    </message>
    <message>
        <source>Table of Objects is refreshed.</source>
        <translation>Табліца аб'ектаў абноўлена.</translation>
    </message>
    <message>
        <source>Table of Regulators is refreshed.</source>
        <translation>Табліца рэгулятараў абноўлена.</translation>
    </message>
    <message>
        <source>Table of Steps is refreshed.</source>
        <translation>Табліца крокаў абноўлена.</translation>
    </message>
    <message>
        <source>Table of Templates is refreshed.</source>
        <translation>Табліца шаблонаў абноўлена.</translation>
    </message>
    <message>
        <source>Table of Users is refreshed.</source>
        <translation>Табліца карыстальнікаў абноўлена.</translation>
    </message>
    <message>
        <source>Test "%1" will be removed, because line doesn't exits</source>
        <translation>Тэст "%1" будзе выдалены, бо лінія не існуе</translation>
    </message>
    <message>
        <source>This version of the file is not supported. Update 'talvomera-kit' to version 1.3.3 or more.</source>
        <translation>Гэтая версія файла не падтрымліваецца. Абнавіце 'talvomera-kit' да версіі 1.3.3 або вышэй.</translation>
    </message>
    <message>
        <source>The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.</source>
        <translation>Базавая станцыя даступная без TLS: пазначце ў канфігурацыі яе цэнтр сертыфікацыі, каб шыфраваць злучэнне.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost; nothing was changed.</source>
        <translation>Сувязь з базавай станцыяй страчана; нічога не зменена.</translation>
    </message>
    <message>
        <source>The configuration can't be read; nothing was changed.</source>
        <translation>Не ўдалося прачытаць канфігурацыю; нічога не зменена.</translation>
    </message>
    <message>
        <source>The file holds no configuration; nothing was changed.</source>
        <translation>Файл не змяшчае канфігурацыі; нічога не зменена.</translation>
    </message>
    <message>
        <source>The base station holds no configuration; nothing was changed.</source>
        <translation>На базавай станцыі няма канфігурацыі; нічога не зменена.</translation>
    </message>
    <message>
        <source>The laptop's database has no version; nothing was changed.</source>
        <translation>У базы даных ноўтбука няма версіі; нічога не зменена.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost.</source>
        <translation>Сувязь з базавай станцыяй страчана.</translation>
    </message>
    <message>
        <source>Table %1, row %2</source>
        <translation>Табліца %1, радок %2</translation>
    </message>
    <message>
        <source>the text of %1 is cut to %2 characters.</source>
        <translation>тэкст поля %1 абрэзаны да %2 сімвалаў.</translation>
    </message>
    <message>
        <source>the value of %1 is not valid.</source>
        <translation>значэнне поля %1 недапушчальнае.</translation>
    </message>
    <message>
        <source>the text of %1 holds characters that the laptop's database can't store.</source>
        <translation>тэкст поля %1 змяшчае сімвалы, якія база даных ноўтбука не можа захаваць.</translation>
    </message>
    <message>
        <source>The configuration holds no user who can log in.</source>
        <translation>У канфігурацыі няма карыстальніка, які можа ўвайсці.</translation>
    </message>
    <message>
        <source>Setting %1: the value holds characters that the laptop's database can't store.</source>
        <translation>Налада %1: значэнне змяшчае сімвалы, якія база даных ноўтбука не можа захаваць.</translation>
    </message>
    <message>
        <source>Setting %1: the value is cut to %2 characters.</source>
        <translation>Налада %1: значэнне абрэзана да %2 сімвалаў.</translation>
    </message>
</context>
<context>
    <name>FileDialogState</name>
    <message>
        <source>Desktop</source>
        <translation>Працоўны стол</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Дакументы</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Хатняя папка</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Відэа</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Музыка</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Выявы</translation>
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
        <translation>Без сартавання</translation>
    </message>
    <message>
        <source>Program updates available. Version: </source>
        <translation>Даступна абнаўленне праграмы. Версія: </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Абнавіць</translation>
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
        <translation>Не ўдалося запусціць праграму %1.</translation>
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
        <source>P current, kPa</source>
        <translation>P бягучы, кПа</translation>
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
        <translation>P мэта, кПа:</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Close software</source>
        <translation>Закрыць праграму</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Інфармацыя пра прыладу</translation>
    </message>
    <message>
        <source>Hide software</source>
        <translation>Згарнуць праграму</translation>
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
        <source>Refresh configuration</source>
        <translation>Абнавіць канфігурацыю</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налады</translation>
    </message>
    <message>
        <source>Test list</source>
        <translation>Спіс пройдзеных тэстаў</translation>
    </message>
    <message>
        <source>Up load data to base station</source>
        <translation>Выгрузіць дадзеныя</translation>
    </message>
</context>
<context>
    <name>MinimumCheck</name>
    <message>
        <source>P current, kPa</source>
        <translation>P бягучы, кПа</translation>
    </message>
    <message>
        <source>P min, kPa</source>
        <translation>P min, кПа</translation>
    </message>
    <message>
        <source>P target, kPa:</source>
        <translation>P мэта, кПа:</translation>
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
        <translation>Аб'ект "%1 &gt; %2" будзе прапушчаны, бо ён у сметніцы.</translation>
    </message>
</context>
<context>
    <name>ObjectLine</name>
    <message>
        <source>Objectline "%1 &gt; %2 &gt; %3" will be skipped because it's in the trash.</source>
        <translation>Лінія "%1 &gt; %2 &gt; %3" будзе прапушчана, бо яна ў сметніцы.</translation>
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
    <name>QObject</name>
    <message>
        <source>Dumper not found</source>
        <translation>Скідны клапан не знойдзены</translation>
    </message>
    <message>
        <source>Locker not found</source>
        <translation>Запорны клапан не знойдзены</translation>
    </message>
    <message>
        <source>Regulator not found</source>
        <translation>Рэгулятар не знойдзены</translation>
    </message>
    <message>
        <source>The file %1 is intended for talvomera-kit</source>
        <translation>Файл %1 прызначаны для talvomera-kit</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>No</source>
        <translation>Не</translation>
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
        <translation> налада не існуе.</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number of 0 or more.</source>
        <translation>%1: «%2» не з'яўляецца лікам не меншым за 0.</translation>
    </message>
    <message>
        <source>%1: "%2" is not a whole number from 0 to %3.</source>
        <translation>%1: «%2» не з'яўляецца цэлым лікам ад 0 да %3.</translation>
    </message>
    <message>
        <source>Base station IP: "%1" is not an IP address such as 192.168.1.10.</source>
        <translation>IP базавай станцыі: «%1» не з'яўляецца IP-адрасам выгляду 192.168.1.10.</translation>
    </message>
    <message>
        <source>MAC address of the device: "%1" is not six pairs of hexadecimal digits such as 74:76:6D:11:22:33.</source>
        <translation>MAC-адрас комплекса: «%1» не з'яўляецца шасцю парамі шаснаццатковых лічбаў выгляду 74:76:6D:11:22:33.</translation>
    </message>
    <message>
        <source>Serial Number of the complex: "%1" may hold decimal digits only.</source>
        <translation>Серыйны нумар комплекса: «%1» можа змяшчаць толькі лічбы.</translation>
    </message>
    <message>
        <source>Settings are not saved.</source>
        <translation>Налады не захаваны.</translation>
    </message>
    <message>
        <source>Settings are not saved: the database did not take them.</source>
        <translation>Налады не захаваны: база даных іх не прыняла.</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(невядома)</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базавай станцыі</translation>
    </message>
    <message>
        <source>Base station IP has changed. Current base station IP: </source>
        <translation>IP базавай станцыі зменены. Бягучы IP базавай станцыі: </translation>
    </message>
    <message>
        <source>Device MAC has changed. Current device MAC: </source>
        <translation>MAC комплекса зменены. Бягучы MAC комплекса: </translation>
    </message>
    <message>
        <source>Input volume, dm3</source>
        <translation>Уваходны аб'ём, дм3</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Мова</translation>
    </message>
    <message>
        <source>Language has changed. Current language: </source>
        <translation>Мова зменена. Бягучая мова: </translation>
    </message>
    <message>
        <source>Language is not saved: "%1" is not one of ru, by, ua, en.</source>
        <translation>Мова не захавана: "%1" не з'яўляецца адной з ru, by, ua, en.</translation>
    </message>
    <message>
        <source>MAC address of the device</source>
        <translation>MAC-адрас комплекса</translation>
    </message>
    <message>
        <source>Output sensor limit, kPa</source>
        <translation>Мяжа выхаднога датчыка, кПа</translation>
    </message>
    <message>
        <source>Output volume, dm3</source>
        <translation>Выхадны аб'ём, дм3</translation>
    </message>
    <message>
        <source>Sensor 0 accuracy, kPa</source>
        <translation>Дакладнасць датчыка 0, кПа</translation>
    </message>
    <message>
        <source>Sensor 0 precision</source>
        <translation>Знакаў пасля коскі датчыка 0</translation>
    </message>
    <message>
        <source>Sensor 1 accuracy, kPa</source>
        <translation>Дакладнасць датчыка 1, кПа</translation>
    </message>
    <message>
        <source>Sensor 1 precision</source>
        <translation>Знакаў пасля коскі датчыка 1</translation>
    </message>
    <message>
        <source>Sensor 2 accuracy, kPa</source>
        <translation>Дакладнасць датчыка 2, кПа</translation>
    </message>
    <message>
        <source>Sensor 2 precision</source>
        <translation>Знакаў пасля коскі датчыка 2</translation>
    </message>
    <message>
        <source>Sensor precision is not saved: %1 is not a whole number from 0 to %2.</source>
        <translation>Знакі пасля коскі не захаваны: %1 не з'яўляецца цэлым лікам ад 0 да %2.</translation>
    </message>
    <message>
        <source>Serial Number of the complex</source>
        <translation>Серыйны нумар комплекса</translation>
    </message>
    <message>
        <source>Serial has changed. Current serial: </source>
        <translation>Серыйны нумар зменены. Бягучы серыйны нумар: </translation>
    </message>
    <message>
        <source>Serial is not saved: it may hold decimal digits only.</source>
        <translation>Серыйны нумар не захаваны: ён можа змяшчаць толькі лічбы.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налады</translation>
    </message>
</context>
<context>
    <name>Step</name>
    <message>
        <source>Step "%1" in template "%2" will be skipped because it's in the trash.</source>
        <translation>Крок "%1" у шаблоне "%2" будзе прапушчаны, бо ён у сметніцы.</translation>
    </message>
</context>
<context>
    <name>Talvomera</name>
    <message>
        <source>An unknown error has occurred.</source>
        <translation>Адбылася невядомая памылка.</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Памылка сувязі</translation>
    </message>
    <message>
        <source>Device MAC-address is not valid: %1</source>
        <translation>Няправільны MAC-адрас комплекса: %1</translation>
    </message>
    <message>
        <source>The access code of the device is not configured: set access_code in the [kit] section of %1.</source>
        <translation>Код доступу комплекса не наладжаны: задайце access_code у раздзеле [kit] файла %1.</translation>
    </message>
    <message>
        <source>The attempt to connect to the remote device failed.</source>
        <translation>Не ўдалося падключыцца да комплексу.</translation>
    </message>
    <message>
        <source>The attempt to read from or write to the remote device failed.</source>
        <translation>Памылка чытання або запісу комплексу.</translation>
    </message>
    <message>
        <source>The attempt to start advertising failed.</source>
        <translation>Не ўдалося пачаць аб'яву.</translation>
    </message>
    <message>
        <source>The local Bluetooth device with the address passed to the constructor of this class cannot be found or there is no local Bluetooth device.</source>
        <translation>Адаптар прылады не знойдзены.</translation>
    </message>
    <message>
        <source>The remote Bluetooth Low Energy device with the address passed to the constructor of this class cannot be found.</source>
        <translation>Комплекс не знойдзены.</translation>
    </message>
    <message>
        <source>The remote device closed the connection.</source>
        <translation>Комплекс разарваў злучэнне.</translation>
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
    <name>UpgradeWorker</name>
    <message>
        <source>No private folder could be made for the password.</source>
        <translation>Не ўдалося стварыць асабістую папку для пароля.</translation>
    </message>
    <message>
        <source>The program was not upgraded. Press Enter to close this window.</source>
        <translation>Праграма не абноўлена. Націсніце Enter, каб закрыць гэта акно.</translation>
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
    <name>Uploader</name>
    <message>
        <source>
Complite: %1 of %2 uploaded to base station</source>
        <translation>
Завершана: %1 з %2 выгружана на базавую станцыю</translation>
    </message>
    <message>
        <source>Access error to the database file.</source>
        <translation>Памылка доступу да файла базы даных.</translation>
    </message>
    <message>
        <source>Base station IP</source>
        <translation>IP базавай станцыі</translation>
    </message>
    <message>
        <source>Can not find the base station.</source>
        <translation>Базавая станцыя не знойдзена.</translation>
    </message>
    <message>
        <source>Can't read the tests of the laptop.</source>
        <translation>Не ўдалося прачытаць тэсты ноўтбука.</translation>
    </message>
    <message>
        <source>Can't save the data file %1.</source>
        <translation>Не ўдалося захаваць файл даных %1.</translation>
    </message>
    <message>
        <source>Can't upload the test %1 of %2 (%3), and its rows written so far stay at the target.</source>
        <translation>Не ўдалося выгрузіць тэст %1 з %2 (%3), і ўжо запісаныя яго радкі засталіся ў месцы прызначэння.</translation>
    </message>
    <message>
        <source>The test %1 of %2 (%3) is incomplete: measured points were lost or a check has no sample. It counts as failed.</source>
        <translation>Тэст %1 з %2 (%3) няпоўны: вымераныя пункты страчаны або ў праверкі няма выніку. Ён лічыцца не пройдзеным.</translation>
    </message>
    <message>
        <source>Can't upload the test %1 of %2 (%3). It will be uploaded next time.</source>
        <translation>Не ўдалося выгрузіць тэст %1 з %2 (%3). Ён будзе выгружаны ў наступны раз.</translation>
    </message>
    <message>
        <source>The connection to the base station is lost; the upload is stopped.</source>
        <translation>Сувязь з базавай станцыяй страчана; выгрузка спынена.</translation>
    </message>
    <message>
        <source>Test %1 of %2 (%3) was left incomplete by an interrupted upload; it is uploaded again.</source>
        <translation>Тэст %1 з %2 (%3) застаўся няпоўным пасля перапыненай выгрузкі; ён выгружаецца нанова.</translation>
    </message>
    <message>
        <source>Current state:</source>
        <translation>Бягучы стан:</translation>
    </message>
    <message>
        <source>File not selected</source>
        <translation>Файл не выбраны</translation>
    </message>
    <message>
        <source>Number of tests</source>
        <translation>Колькасць тэстаў</translation>
    </message>
    <message>
        <source>Skip: %1 of %2 (%3)</source>
        <translation>Пропуск: %1 з %2 (%3)</translation>
    </message>
    <message>
        <source>The data file is not saved: not every test could be written to it.</source>
        <translation>Файл даных не захаваны: не ўсе тэсты ўдалося запісаць у яго.</translation>
    </message>
    <message>
        <source>Upload via file is started. File name: </source>
        <translation>Выгрузка ў файл пачата. Імя файла: </translation>
    </message>
    <message>
        <source>Upload via net is started</source>
        <translation>Выгрузка па сетцы пачата</translation>
    </message>
    <message>
        <source>Uploaded: %1 of %2</source>
        <translation>Выгружана: %1 з %2</translation>
    </message>
    <message>
        <source>Uploading: test %1 (%2)</source>
        <translation>Выгрузка: тэст %1 (%2)</translation>
    </message>
    <message>
        <source>The base station is reached without TLS: name its certificate authority in the configuration to encrypt the link.</source>
        <translation>Базавая станцыя даступная без TLS: пазначце ў канфігурацыі яе цэнтр сертыфікацыі, каб шыфраваць злучэнне.</translation>
    </message>
</context>
<context>
    <name>User</name>
    <message>
        <source>(unknown)</source>
        <translation>(невядома)</translation>
    </message>
    <message>
        <source>Assistents</source>
        <translation>Памочнікі</translation>
    </message>
    <message>
        <source>Constructors</source>
        <translation>Канструктары</translation>
    </message>
    <message>
        <source>Supervisors</source>
        <translation>Кіраўнікі</translation>
    </message>
    <message>
        <source>Testers</source>
        <translation>Выпрабавальнікі</translation>
    </message>
    <message>
        <source>User "%1" will be skipped because it's in the trash.</source>
        <translation>Карыстальнік "%1" будзе прапушчаны, бо ён у сметніцы.</translation>
    </message>
    <message>
        <source>User will be skipped because it's in the trashcan.</source>
        <translation>Карыстальнік будзе прапушчаны, бо ён у сметніцы.</translation>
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
        <translation>P ніз, кПа</translation>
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
        <translation>P мэта, кПа:</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Data is empty.</source>
        <translation>Дадзеныя адсутнічаюць.</translation>
    </message>
    <message>
        <source>Used line device is not found. Device ID: </source>
        <translation>Абсталяванне лініі не знойдзена. ID абсталявання: </translation>
    </message>
    <message>
        <source>Used line device is not found. Notify algorithm developer.</source>
        <translation>Абсталяванне лініі не знойдзена. Паведаміце распрацоўшчыку алгарытму.</translation>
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
