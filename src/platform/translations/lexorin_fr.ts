<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>lexorin::CHelpViewer</name>
    <message>
        <source>Lexorin Help</source>
        <translation>Aide de Lexorin</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Type the word you are looking for:</source>
        <translation>Tapez le mot que vous cherchez :</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Dossier : %1</translation>
    </message>
    <message>
        <source>The help file has no page about this part of Lexorin (help number %1).</source>
        <translation>Le fichier d'aide n'a pas de page sur cette partie de Lexorin (numéro d'aide %1).</translation>
    </message>
    <message>
        <source>The contents and the index on the left list every page of the help.</source>
        <translation>Le sommaire et l'index à gauche énumèrent toutes les pages de l'aide.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Go to the first page of the help&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Aller à la première page de l'aide&lt;/a&gt;</translation>
    </message>
    <message>
        <source>No help for this part</source>
        <translation>Pas d'aide pour cette partie</translation>
    </message>
    <message>
        <source>The help file is missing</source>
        <translation>Le fichier d'aide est absent</translation>
    </message>
    <message>
        <source>Lexorin keeps its help in the file %1 in its own folder, and that file is not there.</source>
        <translation>Lexorin garde son aide dans le fichier %1 de son propre dossier, et ce fichier n'y est pas.</translation>
    </message>
    <message>
        <source>Installing Lexorin again puts the file back.</source>
        <translation>Réinstaller Lexorin remet le fichier en place.</translation>
    </message>
    <message>
        <source>The help cannot be shown</source>
        <translation>L'aide ne peut pas être affichée</translation>
    </message>
    <message>
        <source>This copy of Lexorin was built without the part that reads its help file.</source>
        <translation>Cet exemplaire de Lexorin a été construit sans la partie qui lit son fichier d'aide.</translation>
    </message>
    <message>
        <source>The help file cannot be read</source>
        <translation>Le fichier d'aide ne peut pas être lu</translation>
    </message>
    <message>
        <source>The file %1 in the folder of Lexorin is damaged, or it is not a help file.</source>
        <translation>Le fichier %1 du dossier de Lexorin est endommagé, ou ce n'est pas un fichier d'aide.</translation>
    </message>
    <message>
        <source>Installing Lexorin again replaces it.</source>
        <translation>Réinstaller Lexorin le remplace.</translation>
    </message>
    <message>
        <source>This page is missing</source>
        <translation>Cette page est absente</translation>
    </message>
    <message>
        <source>The help file does not hold the page that this link leads to.</source>
        <translation>Le fichier d'aide ne contient pas la page vers laquelle mène ce lien.</translation>
    </message>
</context>
</TS>
