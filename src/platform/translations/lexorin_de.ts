<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>lexorin::CHelpViewer</name>
    <message>
        <source>Lexorin Help</source>
        <translation>Lexorin-Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Type the word you are looking for:</source>
        <translation>Geben Sie das gesuchte Wort ein:</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Ordner: %1</translation>
    </message>
    <message>
        <source>The help file has no page about this part of Lexorin (help number %1).</source>
        <translation>Die Hilfedatei hat keine Seite zu diesem Teil von Lexorin (Hilfenummer %1).</translation>
    </message>
    <message>
        <source>The contents and the index on the left list every page of the help.</source>
        <translation>Der Inhalt und der Index links führen alle Seiten der Hilfe auf.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Go to the first page of the help&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Zur ersten Seite der Hilfe&lt;/a&gt;</translation>
    </message>
    <message>
        <source>No help for this part</source>
        <translation>Keine Hilfe zu diesem Teil</translation>
    </message>
    <message>
        <source>The help file is missing</source>
        <translation>Die Hilfedatei fehlt</translation>
    </message>
    <message>
        <source>Lexorin keeps its help in the file %1 in its own folder, and that file is not there.</source>
        <translation>Lexorin bewahrt seine Hilfe in der Datei %1 in seinem eigenen Ordner auf, und diese Datei ist nicht da.</translation>
    </message>
    <message>
        <source>Installing Lexorin again puts the file back.</source>
        <translation>Wenn Sie Lexorin neu installieren, ist die Datei wieder da.</translation>
    </message>
    <message>
        <source>The help cannot be shown</source>
        <translation>Die Hilfe kann nicht gezeigt werden</translation>
    </message>
    <message>
        <source>This copy of Lexorin was built without the part that reads its help file.</source>
        <translation>Diese Ausgabe von Lexorin wurde ohne den Teil gebaut, der ihre Hilfedatei liest.</translation>
    </message>
    <message>
        <source>The help file cannot be read</source>
        <translation>Die Hilfedatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The file %1 in the folder of Lexorin is damaged, or it is not a help file.</source>
        <translation>Die Datei %1 im Ordner von Lexorin ist beschädigt, oder sie ist keine Hilfedatei.</translation>
    </message>
    <message>
        <source>Installing Lexorin again replaces it.</source>
        <translation>Wenn Sie Lexorin neu installieren, wird sie ersetzt.</translation>
    </message>
    <message>
        <source>This page is missing</source>
        <translation>Diese Seite fehlt</translation>
    </message>
    <message>
        <source>The help file does not hold the page that this link leads to.</source>
        <translation>Die Hilfedatei enthält die Seite nicht, zu der dieser Verweis führt.</translation>
    </message>
</context>
</TS>
