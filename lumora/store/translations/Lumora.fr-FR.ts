<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>LumoraMsgTitle</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>MsgProfileError</source>
        <translation>Échec de la lecture du profil.</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>Le format du fichier est corrompu.</translation>
    </message>
    <message>
        <source>MsgUnknownError</source>
        <translation>Une erreur inconnue s'est produite.
Veuillez quitter l'application.</translation>
    </message>
    <message>
        <source>The projector list was deleted because loading the layout list failed.</source>
        <translation>La liste des projecteurs a été supprimée, car le chargement de la liste de disposition a échoué.</translation>
    </message>
    <message>
        <source>Up to 2000 settings can be entered.</source>
        <translation>Vous pouvez saisir jusqu'à 2000 réglages.</translation>
    </message>
    <message>
        <source>The layout list has been imported.</source>
        <translation>La liste de disposition a été importée.</translation>
    </message>
    <message>
        <source>The layout list has been exported.</source>
        <translation>La liste de disposition a été exportée.</translation>
    </message>
    <message>
        <source>Failed to save the file.</source>
        <translation>Échec de l'enregistrement du fichier.</translation>
    </message>
</context>
</TS>
