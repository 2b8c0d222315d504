<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>lexorin::CHelpViewer</name>
    <message>
        <source>Lexorin Help</source>
        <translation>Ayuda de Lexorin</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Type the word you are looking for:</source>
        <translation>Escriba la palabra que busca:</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Carpeta: %1</translation>
    </message>
    <message>
        <source>The help file has no page about this part of Lexorin (help number %1).</source>
        <translation>El archivo de ayuda no tiene ninguna página sobre esta parte de Lexorin (número de ayuda %1).</translation>
    </message>
    <message>
        <source>The contents and the index on the left list every page of the help.</source>
        <translation>El contenido y el índice de la izquierda enumeran todas las páginas de la ayuda.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Go to the first page of the help&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Ir a la primera página de la ayuda&lt;/a&gt;</translation>
    </message>
    <message>
        <source>No help for this part</source>
        <translation>No hay ayuda para esta parte</translation>
    </message>
    <message>
        <source>The help file is missing</source>
        <translation>Falta el archivo de ayuda</translation>
    </message>
    <message>
        <source>Lexorin keeps its help in the file %1 in its own folder, and that file is not there.</source>
        <translation>Lexorin guarda su ayuda en el archivo %1 de su propia carpeta, y ese archivo no está.</translation>
    </message>
    <message>
        <source>Installing Lexorin again puts the file back.</source>
        <translation>Si vuelve a instalar Lexorin, el archivo vuelve a estar en su sitio.</translation>
    </message>
    <message>
        <source>The help cannot be shown</source>
        <translation>No se puede mostrar la ayuda</translation>
    </message>
    <message>
        <source>This copy of Lexorin was built without the part that reads its help file.</source>
        <translation>Esta copia de Lexorin se compiló sin la parte que lee su archivo de ayuda.</translation>
    </message>
    <message>
        <source>The help file cannot be read</source>
        <translation>No se puede leer el archivo de ayuda</translation>
    </message>
    <message>
        <source>The file %1 in the folder of Lexorin is damaged, or it is not a help file.</source>
        <translation>El archivo %1 de la carpeta de Lexorin está dañado, o no es un archivo de ayuda.</translation>
    </message>
    <message>
        <source>Installing Lexorin again replaces it.</source>
        <translation>Si vuelve a instalar Lexorin, se sustituye.</translation>
    </message>
    <message>
        <source>This page is missing</source>
        <translation>Falta esta página</translation>
    </message>
    <message>
        <source>The help file does not hold the page that this link leads to.</source>
        <translation>El archivo de ayuda no contiene la página a la que lleva este enlace.</translation>
    </message>
</context>
</TS>
