<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>App</name>
    <message>
        <source>Current databse version is incompatible.</source>
        <translation>Несовместимая версия базы данных.</translation>
    </message>
</context>
</TS>
