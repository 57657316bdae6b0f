<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Language</name>
    <message>
        <location filename="run_language.cpp" line="+68"/>
        <source>velmora: у --lang бывает ru или en, а не «%1»</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
