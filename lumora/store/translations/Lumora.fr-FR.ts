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
    <message>
        <source>DefaultInputTerminal01H</source>
        <translation>COMPUTER1</translation>
    </message>
    <message>
        <source>DefaultInputTerminal02H</source>
        <translation>COMPUTER2</translation>
    </message>
    <message>
        <source>DefaultInputTerminal1AH</source>
        <translation>DVI</translation>
    </message>
    <message>
        <source>DefaultInputTerminal06H</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>DefaultInputTerminal0BH</source>
        <translation>S-VIDEO</translation>
    </message>
    <message>
        <source>DefaultInputTerminal12H</source>
        <translation>BNC</translation>
    </message>
    <message>
        <source>DefaultInputTerminal1FH</source>
        <translation>USB-A</translation>
    </message>
    <message>
        <source>DefaultInputTerminal20H</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>DefaultPicturePreset00H</source>
        <translation>HAUTE LUMINOSITÉ</translation>
    </message>
    <message>
        <source>DefaultPicturePreset01H</source>
        <translation>PRÉSENTATION</translation>
    </message>
    <message>
        <source>DefaultPicturePreset02H</source>
        <translation>VIDÉO</translation>
    </message>
    <message>
        <source>DefaultPicturePreset03H</source>
        <translation>FILM</translation>
    </message>
    <message>
        <source>DefaultPicturePreset04H</source>
        <translation>GRAPHIQUE</translation>
    </message>
    <message>
        <source>DefaultPicturePreset05H</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>DefaultPicturePreset06H</source>
        <translation>DICOM SIM.</translation>
    </message>
    <message>
        <source>DefaultPictureGamma00H</source>
        <translation>DYNAMIQUE</translation>
    </message>
    <message>
        <source>DefaultPictureGamma01H</source>
        <translation>NATUREL</translation>
    </message>
    <message>
        <source>DefaultPictureGamma02H</source>
        <translation>DÉTAIL DES NOIRS</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature00H</source>
        <translation>5000</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature01H</source>
        <translation>6500</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature02H</source>
        <translation>7800</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature03H</source>
        <translation>8500</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature04H</source>
        <translation>9300</translation>
    </message>
    <message>
        <source>DefaultPictureColorTemprature05H</source>
        <translation>10500</translation>
    </message>
    <message>
        <source>DefaultImageOverscan00H</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>DefaultImageOverscan01H</source>
        <translation>5%</translation>
    </message>
    <message>
        <source>DefaultImageOverscan02H</source>
        <translation>10%</translation>
    </message>
    <message>
        <source>DefaultImageAspect00H</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>DefaultImageAspect0BH</source>
        <translation>5:4</translation>
    </message>
    <message>
        <source>DefaultImageAspect02H169</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>DefaultImageAspect0CH</source>
        <translation>16:10</translation>
    </message>
    <message>
        <source>DefaultImageAspect0DH</source>
        <translation>15:9</translation>
    </message>
    <message>
        <source>DefaultImageAspect01H</source>
        <translation>LETTERBOX</translation>
    </message>
    <message>
        <source>DefaultImageAspect02HWIDESCREEN</source>
        <translation>ÉCRAN LARGE</translation>
    </message>
    <message>
        <source>DefaultImageAspect04H</source>
        <translation>4:3 REMPLI</translation>
    </message>
    <message>
        <source>DefaultImageAspect07H</source>
        <translation>ZOOM</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR00H</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR01H</source>
        <translation>BAS</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR02H</source>
        <translation>MOYEN</translation>
    </message>
    <message>
        <source>DefaultVideoRandomNR03H</source>
        <translation>HAUT</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR00H</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR01H</source>
        <translation>BAS</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR02H</source>
        <translation>MOYEN</translation>
    </message>
    <message>
        <source>DefaultVideoMosquitoNR03H</source>
        <translation>HAUT</translation>
    </message>
    <message>
        <source>DefaultVideoBlockNR00H</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>DefaultVideoBlockNR01H</source>
        <translation>MARCHE</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace00H</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace01H</source>
        <translation>VIDÉO</translation>
    </message>
    <message>
        <source>DefaultVideoDeinterlace02H</source>
        <translation>FILM</translation>
    </message>
    <message>
        <source>DefaultVideo3DYCSeparation00H</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>DefaultVideo3DYCSeparation01H</source>
        <translation>MARCHE</translation>
    </message>
    <message>
        <source>DefaultVolume3DSurround00H</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>DefaultVolume3DSurround01H</source>
        <translation>MARCHE</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>Le format du fichier est corrompu.</translation>
    </message>
    <message>
        <source>The previous file was kept as %1.</source>
        <translation>Le fichier précédent a été conservé sous %1.</translation>
    </message>
    <message>
        <source>The projector list could not be saved in the folder %1.
Check that the folder can be written and has free space; until then, changes to the list are lost when Lumora closes.</source>
        <translation>La liste des projecteurs n&apos;a pas pu être enregistrée dans le dossier %1.
Vérifiez que le dossier est accessible en écriture et dispose d&apos;espace libre ; d&apos;ici là, les modifications de la liste sont perdues à la fermeture de Lumora.</translation>
    </message>
    <message>
        <source>MsgUnknownError</source>
        <translation>Une erreur inconnue s&apos;est produite.
Veuillez quitter l&apos;application.</translation>
    </message>
    <message>
        <source>The projector list was deleted because loading the layout list failed.</source>
        <translation>La liste des projecteurs a été supprimée, car le chargement de la liste de disposition a échoué.</translation>
    </message>
    <message>
        <source>Up to 2000 settings can be entered.</source>
        <translation>Vous pouvez saisir jusqu&apos;à 2000 réglages.</translation>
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
        <translation>Échec de l&apos;enregistrement du fichier.</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>The IP address is already registered.</source>
        <translation>Cette adresse IP est déjà enregistrée.</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>About Lumora</source>
        <translation>À propos de Lumora</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Revision...</source>
        <translation>Révisions...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
</context>
<context>
    <name>DialogInputNewName</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
</context>
<context>
    <name>DialogInputPJData</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Cannot change the projector name and IP address at the same time.
Change the IP address.
Proceed?</source>
        <translation>Impossible de modifier en même temps le nom et l&apos;adresse IP du projecteur.
L&apos;adresse IP sera modifiée.
Continuer ?</translation>
    </message>
</context>
<context>
    <name>DialogPowerOnWait</name>
    <message>
        <source>Please wait until all projectors are powered on.</source>
        <translation>Veuillez patienter jusqu&apos;à la mise sous tension de tous les projecteurs.</translation>
    </message>
    <message>
        <source>Force Stop</source>
        <translation>Forcer l&apos;arrêt</translation>
    </message>
</context>
<context>
    <name>DialogProjectorPowerOn</name>
    <message>
        <source>Power on multiple projectors.
Set the delay time.</source>
        <translation>Mise sous tension de plusieurs projecteurs.
Réglez le délai.</translation>
    </message>
    <message>
        <source>(s)</source>
        <translation>(s)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>AdjustmentPlusMinusWidget</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
</context>
<context>
    <name>PictureTabWidget</name>
    <message>
        <source>Light Mode</source>
        <translation>Mode lumière</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>Réglage lumière</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Gamma Correction</source>
        <translation>Correction gamma</translation>
    </message>
    <message>
        <source>Gamma Settings</source>
        <translation>Réglage gamma</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Ref. White Balance</source>
        <translation>Balance blancs réf.</translation>
    </message>
    <message>
        <source>Contrast R</source>
        <translation>Contraste R</translation>
    </message>
    <message>
        <source>Contrast G</source>
        <translation>Contraste V</translation>
    </message>
    <message>
        <source>Contrast B</source>
        <translation>Contraste B</translation>
    </message>
    <message>
        <source>Brightness R</source>
        <translation>Luminosité R</translation>
    </message>
    <message>
        <source>Brightness G</source>
        <translation>Luminosité V</translation>
    </message>
    <message>
        <source>Brightness B</source>
        <translation>Luminosité B</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Écran noir</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>OSD Mute</source>
        <translation>Masquage OSD</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Figer</translation>
    </message>
</context>
<context>
    <name>DialogMessageWindow</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ProjectorSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>Liste des projecteurs</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>No projector is added.</source>
        <translation>Aucun projecteur n&apos;est ajouté.</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>Image de la disposition</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Entrée :</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP :</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Allumer</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Charger...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Add Projector...</source>
        <translation>Ajouter un projecteur...</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>Voulez-vous vraiment éteindre les projecteurs suivants ?</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Data files(*.dat)</source>
        <translation>Fichiers de données(*.dat)</translation>
    </message>
    <message>
        <source>Failed loading the file.</source>
        <translation>Échec du chargement du fichier.</translation>
    </message>
    <message>
        <source>The selected file is not data for the connected projector.</source>
        <translation>Le fichier choisi ne contient pas de données pour le projecteur connecté.</translation>
    </message>
    <message>
        <source>An invalid value is written in the parameter inside the file.</source>
        <translation>Une valeur non valide est écrite dans un paramètre du fichier.</translation>
    </message>
</context>
<context>
    <name>AddressInput</name>
    <message>
        <source>Address Input</source>
        <translation>Saisie d&apos;adresse</translation>
    </message>
    <message>
        <source>Specify IP address to search</source>
        <translation>Indiquer l&apos;adresse IP à rechercher</translation>
    </message>
    <message>
        <source>Search Specifying range</source>
        <translation>Rechercher dans une plage</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>Adresse de début :</translation>
    </message>
    <message>
        <source>End Address:</source>
        <translation>Adresse de fin :</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>An invalid address is being used.</source>
        <translation>Une adresse non valide est utilisée.</translation>
    </message>
</context>
<context>
    <name>PJSearchDlg</name>
    <message>
        <source>Add Projector</source>
        <translation>Ajouter un projecteur</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Projector List</source>
        <translation>Liste des projecteurs</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>&amp;Search Target...</source>
        <translation>&amp;Cible de recherche...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Enter new projector settings.</source>
        <translation>Saisissez les paramètres du nouveau projecteur.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projecteur</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Auto (%1)</source>
        <translation>Auto (%1)</translation>
    </message>
    <message>
        <source>Manual (%1)</source>
        <translation>Manuel (%1)</translation>
    </message>
    <message>
        <source>Search Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Add the following projectors:</source>
        <translation>Ajouter les projecteurs suivants :</translation>
    </message>
    <message>
        <source>Cancel adding projectors and discard the entered information.
Is it OK?</source>
        <translation>Annuler l&apos;ajout des projecteurs et abandonner les informations saisies.
Continuer ?</translation>
    </message>
</context>
<context>
    <name>InputTabWidget</name>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>DisplayPort</source>
        <translation>DisplayPort</translation>
    </message>
    <message>
        <source>DVI</source>
        <translation>DVI</translation>
    </message>
    <message>
        <source>DVI-D</source>
        <translation>DVI-D</translation>
    </message>
    <message>
        <source>COMPUTER</source>
        <translation>COMPUTER</translation>
    </message>
    <message>
        <source>VIDEO</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>S-VIDEO</source>
        <translation>S-VIDEO</translation>
    </message>
    <message>
        <source>SDI</source>
        <translation>SDI</translation>
    </message>
    <message>
        <source>BNC</source>
        <translation>BNC</translation>
    </message>
    <message>
        <source>BNC(CV)</source>
        <translation>BNC(CV)</translation>
    </message>
    <message>
        <source>BNC(Y/C)</source>
        <translation>BNC(Y/C)</translation>
    </message>
    <message>
        <source>USB-A</source>
        <translation>USB-A</translation>
    </message>
    <message>
        <source>USB-B</source>
        <translation>USB-B</translation>
    </message>
    <message>
        <source>APPS</source>
        <translation>APPS</translation>
    </message>
    <message>
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>HDBaseT</source>
        <translation>HDBaseT</translation>
    </message>
    <message>
        <source>SLOT</source>
        <translation>SLOT</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Repère</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Reset the black level setting values in the following areas.
Is it OK?</source>
        <translation>Réinitialiser les niveaux de noir des zones suivantes.
Continuer ?</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingBlackLevelWidget</name>
    <message>
        <source>Black Level</source>
        <translation>Niveau de noir</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Blend Curve</source>
        <translation>Courbe de fondu</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Border(Top)</source>
        <translation>Bordure (haut)</translation>
    </message>
    <message>
        <source>Border(Bottom)</source>
        <translation>Bordure (bas)</translation>
    </message>
    <message>
        <source>Border(Left)</source>
        <translation>Bordure (gauche)</translation>
    </message>
    <message>
        <source>Border(Right)</source>
        <translation>Bordure (droite)</translation>
    </message>
</context>
<context>
    <name>GammaTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>20%</translation>
    </message>
    <message>
        <source>40%</source>
        <translation>40%</translation>
    </message>
    <message>
        <source>60%</source>
        <translation>60%</translation>
    </message>
    <message>
        <source>80%</source>
        <translation>80%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>1.0</source>
        <translation>1.0</translation>
    </message>
    <message>
        <source>0.5</source>
        <translation>0.5</translation>
    </message>
    <message>
        <source>0.0</source>
        <translation>0.0</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>V</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Saves the current adjustment value. Is it OK?</source>
        <translation>Voulez-vous vraiment enregistrer la valeur de réglage actuelle dans cette mémoire ?</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>Voulez-vous vraiment lire la valeur de réglage dans la mémoire sélectionnée ?
Cette opération efface la valeur de réglage actuelle et les historiques [Annuler] et [Rétablir].</translation>
    </message>
    <message>
        <source>Resets the selected level&apos;s gamma adjustment value to %1.
Is it OK?</source>
        <translation>Voulez-vous vraiment remettre à %1 la valeur de réglage gamma du niveau sélectionné ?</translation>
    </message>
</context>
<context>
    <name>UniformityTabWidget</name>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Réglage</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Projector Angle</source>
        <translation>Angle du projecteur</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>lightBlue</source>
        <translation>bleu clair</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>black</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>[R%1C%2]RGB(%3,%4,%5)</source>
        <translation>[R%1C%2]RGB(%3,%4,%5)</translation>
    </message>
    <message>
        <source>Saves the current adjustment value.
Is it OK?</source>
        <translation>Voulez-vous vraiment enregistrer la valeur de réglage actuelle ?</translation>
    </message>
    <message>
        <source>Discards the current adjustment value and reads the adjustment value.
Is it OK?
This operation clears the [Undo] and [Redo] memories.</source>
        <translation>Voulez-vous vraiment lire la valeur de réglage de la mémoire choisie ?
Cette opération efface la valeur de réglage actuelle et les historiques [Annuler] et [Rétablir].</translation>
    </message>
    <message>
        <source>Resets the uniformity adjustment value to 0.
Is it OK?</source>
        <translation>Voulez-vous vraiment remettre à 0 la valeur de réglage d&apos;uniformité dans toutes les zones ?</translation>
    </message>
</context>
<context>
    <name>LayoutSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>Liste des projecteurs</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projecteur</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Ajouter...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation>Supprimer...</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Entrée :</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP :</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Allumer</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>Voulez-vous vraiment éteindre les projecteurs suivants ?</translation>
    </message>
    <message>
        <source>Edit Projector</source>
        <translation>Modifier le projecteur</translation>
    </message>
    <message>
        <source>Input new Projector name.</source>
        <translation>Saisissez le nouveau nom du projecteur.</translation>
    </message>
    <message>
        <source>Input IP Address.</source>
        <translation>Saisissez l&apos;adresse IP.</translation>
    </message>
    <message>
        <source>Remove the projector. Is it OK?
</source>
        <translation>Le projecteur sera supprimé. Continuer ?
</translation>
    </message>
    <message>
        <source>Add Layout</source>
        <translation>Ajouter une disposition</translation>
    </message>
    <message>
        <source>Input new layout name.</source>
        <translation>Saisissez le nom de la nouvelle disposition.</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>Nouvelle disposition</translation>
    </message>
    <message>
        <source>The projector has not been registered in the layout. Please select a projector to register.The layout creation is canceled when the projector addition screen to be displayed next is closed with the Cancel button.</source>
        <translation>Aucun projecteur n&apos;est enregistré dans la disposition. Sélectionnez un projecteur à enregistrer. Si vous fermez l&apos;écran d&apos;ajout de projecteur qui s&apos;affiche ensuite avec le bouton Annuler, la création de la disposition est annulée.</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>Input new group name.</source>
        <translation>Saisissez le nom du nouveau groupe.</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <source>Edit Layout</source>
        <translation>Modifier la disposition</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Modifier le groupe</translation>
    </message>
    <message>
        <source>Remove the layout Is. it OK?
</source>
        <translation>La disposition sera supprimée. Continuer ?
</translation>
    </message>
    <message>
        <source>Remove a group. Is it OK?
</source>
        <translation>Le groupe sera supprimé. Continuer ?
</translation>
    </message>
    <message>
        <source>A layout name cannot contain any of the following charactors:
\</source>
        <translation>Un nom de disposition ne peut contenir aucun des caractères suivants :
\</translation>
    </message>
    <message>
        <source>A group name cannot contain any of the following charactors:
\</source>
        <translation>Un nom de groupe ne peut contenir aucun des caractères suivants :
\</translation>
    </message>
    <message>
        <source>A layout or group with the name you specified already exists.
Specify a different name.</source>
        <translation>Une disposition ou un groupe portant ce nom existe déjà.
Indiquez un autre nom.</translation>
    </message>
</context>
<context>
    <name>ProjectorTree</name>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>Unsupported Operation</source>
        <translation>Opération non prise en charge</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>Veille</translation>
    </message>
</context>
<context>
    <name>ButtonAreaWidget</name>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>Uniformité</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>Fusion
des bords</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>Tons
gamma</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>Réglage
auto</translation>
    </message>
    <message>
        <source>Geometric Correction</source>
        <translation>Correction
géométrique</translation>
    </message>
</context>
<context>
    <name>CTransportLog</name>
    <message>
        <source>FileWriteErrorMsg</source>
        <translation>Impossible d&apos;écrire le fichier journal.</translation>
    </message>
</context>
<context>
    <name>DialogProjectorListEdit</name>
    <message>
        <source>Projector List Editor</source>
        <translation>Éditeur de la liste des projecteurs</translation>
    </message>
</context>
<context>
    <name>EdgeBlendingInputWidget</name>
    <message>
        <source>Control Bottom</source>
        <translation>Contrôle bas</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Control Top</source>
        <translation>Contrôle haut</translation>
    </message>
    <message>
        <source>Control Left</source>
        <translation>Contrôle gauche</translation>
    </message>
    <message>
        <source>Control Right</source>
        <translation>Contrôle droite</translation>
    </message>
</context>
<context>
    <name>LayoutEditAreaWidget</name>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>Image de la disposition</translation>
    </message>
</context>
<context>
    <name>LensFocusWidget</name>
    <message>
        <source>Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Periphery</source>
        <translation>Périphérie</translation>
    </message>
</context>
<context>
    <name>LensTabWidget</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Desktop Front</source>
        <translation>Bureau avant</translation>
    </message>
    <message>
        <source>Ceiling Rear</source>
        <translation>Plafond arrière</translation>
    </message>
    <message>
        <source>Desktop Rear</source>
        <translation>Bureau arrière</translation>
    </message>
    <message>
        <source>Ceiling Front</source>
        <translation>Plafond avant</translation>
    </message>
    <message>
        <source>Lens Control</source>
        <translation>Contrôle objectif</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Obturateur</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibrage</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Lens Memory</source>
        <translation>Mémoire objectif</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Ref.Lens Memory</source>
        <translation>Mémoire objectif de réf.</translation>
    </message>
    <message>
        <source>Profile 1</source>
        <translation>Profil 1</translation>
    </message>
    <message>
        <source>Profile 2</source>
        <translation>Profil 2</translation>
    </message>
    <message>
        <source>Load By Signal</source>
        <translation>Charger selon le signal</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Forced Mute</source>
        <translation>Coupure forcée</translation>
    </message>
    <message>
        <source>Menu Angle</source>
        <translation>Angle du menu</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Move the lens position to the home position.
Is it OK?</source>
        <translation>L&apos;objectif va revenir en position d&apos;origine.
Continuer ?</translation>
    </message>
    <message>
        <source>Perform lens calibration.
Is it OK?</source>
        <translation>Le calibrage de l&apos;objectif va être effectué.
Continuer ?</translation>
    </message>
    <message>
        <source>Stores lens settings in lens memory.
Is it OK?</source>
        <translation>Les réglages de l&apos;objectif vont être enregistrés dans la mémoire objectif.
Continuer ?</translation>
    </message>
    <message>
        <source>Loads lens settings from lens memory.
Is it OK?</source>
        <translation>Les réglages de l&apos;objectif vont être chargés depuis la mémoire objectif.
Continuer ?</translation>
    </message>
    <message>
        <source>Reset the lens memory.
Is it OK?</source>
        <translation>La mémoire objectif va être réinitialisée.
Continuer ?</translation>
    </message>
    <message>
        <source>Stores lens settings in following reference lens memory.
Is it OK?</source>
        <translation>Les réglages de l&apos;objectif vont être enregistrés dans la mémoire objectif de référence suivante.
Continuer ?</translation>
    </message>
    <message>
        <source>Loads lens settings from following reference lens memory.
Is it OK?</source>
        <translation>Les réglages de l&apos;objectif vont être chargés depuis la mémoire objectif de référence suivante.
Continuer ?</translation>
    </message>
    <message>
        <source>Reset the following reference lens memory.
Is it OK?</source>
        <translation>La mémoire objectif de référence suivante va être réinitialisée.
Continuer ?</translation>
    </message>
</context>
<context>
    <name>MainAreaWidget</name>
    <message>
        <source>The correction tool could not be started.</source>
        <translation>L'outil de correction n'a pas pu être démarré.</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Edge Blending</source>
        <translation>Fusion des bords</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>Uniformité</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Geometric Correction</source>
        <translation>Correction géométrique</translation>
    </message>
    <message>
        <source>Multi Screen</source>
        <translation>Multi-écran</translation>
    </message>
</context>
<context>
    <name>ProjectorListEditMenuAreaWidget</name>
    <message>
        <source>  Projector List Editor</source>
        <translation>  Éditeur de la liste des projecteurs</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>List files(*.lst)</source>
        <translation>Fichiers de liste(*.lst)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Tous les fichiers(*.*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
</context>
<context>
    <name>DebugDialogAutoAdjust</name>
    <message>
        <source>Auto Adjust Debug Dialog</source>
        <translation>Débogage du réglage automatique</translation>
    </message>
    <message>
        <source>Execution Process</source>
        <translation>Étape d'exécution</translation>
    </message>
    <message>
        <source>Color Value</source>
        <translation>Valeur de couleur</translation>
    </message>
    <message>
        <source>X1</source>
        <translation>X1</translation>
    </message>
    <message>
        <source>Y1</source>
        <translation>Y1</translation>
    </message>
    <message>
        <source>X2</source>
        <translation>X2</translation>
    </message>
    <message>
        <source>Y2</source>
        <translation>Y2</translation>
    </message>
    <message>
        <source>X3</source>
        <translation>X3</translation>
    </message>
    <message>
        <source>Y3</source>
        <translation>Y3</translation>
    </message>
    <message>
        <source>Exposure Value</source>
        <translation>Valeur d'exposition</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>20%</source>
        <translation>20%</translation>
    </message>
    <message>
        <source>40%</source>
        <translation>40%</translation>
    </message>
    <message>
        <source>60%</source>
        <translation>60%</translation>
    </message>
    <message>
        <source>80%</source>
        <translation>80%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Frame Coodinates</source>
        <translation>Coord. du cadre</translation>
    </message>
    <message>
        <source>X, Y</source>
        <translation>X, Y</translation>
    </message>
    <message>
        <source>MaxValue B,G,R</source>
        <translation>Valeur max. B,G,R</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <source>B, G, R</source>
        <translation>B, G, R</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>17</source>
        <translation>17</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>19</source>
        <translation>19</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>21</source>
        <translation>21</translation>
    </message>
    <message>
        <source>22</source>
        <translation>22</translation>
    </message>
    <message>
        <source>23</source>
        <translation>23</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>PJ1</source>
        <translation>PJ1</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Contrast R,G,B</source>
        <translation>Contraste R,G,B</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>Réglage lumière</translation>
    </message>
    <message>
        <source>Gamma Data</source>
        <translation>Données gamma</translation>
    </message>
    <message>
        <source>R, G, B</source>
        <translation>R, G, B</translation>
    </message>
    <message>
        <source>Black Level Data</source>
        <translation>Niveau de noir</translation>
    </message>
    <message>
        <source>CENTER</source>
        <translation>CENTRE</translation>
    </message>
    <message>
        <source>REF, R, G, B</source>
        <translation>REF, R, G, B</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>Uniformité</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Raster Level</source>
        <translation>Niveau de trame</translation>
    </message>
    <message>
        <source>Uniformity Frame Coodinates X,Y</source>
        <translation>Coordonnées du cadre X,Y</translation>
    </message>
    <message>
        <source>PJ2</source>
        <translation>PJ2</translation>
    </message>
    <message>
        <source>BLK</source>
        <translation>BLK</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>AutoAdjustTabWidget</name>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Réglage de la caméra</translation>
    </message>
    <message>
        <source>Camera Adjustment</source>
        <translation>Réglages de la caméra</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Bal. des blancs</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Frame Test</source>
        <translation>Test du cadre</translation>
    </message>
    <message>
        <source>GetColorValue</source>
        <translation>GetColorValue</translation>
    </message>
    <message>
        <source>Exposure Detect</source>
        <translation>Détection d&apos;exposition</translation>
    </message>
    <message>
        <source>Test Pattern</source>
        <translation>Mire</translation>
    </message>
    <message>
        <source>Projector Adjust</source>
        <translation>Réglage des projecteurs</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>( 4</source>
        <translation>( 4</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>4 )</source>
        <translation>4 )</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Initialisation...</translation>
    </message>
    <message>
        <source>White Balance Adjustment...</source>
        <translation>Réglage balance des blancs...</translation>
    </message>
    <message>
        <source>Black Level Adjustment...</source>
        <translation>Réglage du niveau de noir...</translation>
    </message>
    <message>
        <source>Gamma Tone Adjustment...</source>
        <translation>Réglage du ton gamma...</translation>
    </message>
    <message>
        <source>Uniformity Adjustment...</source>
        <translation>Réglage de l'uniformité...</translation>
    </message>
    <message>
        <source>Adjustment Results Setting...</source>
        <translation>Application des résultats...</translation>
    </message>
    <message>
        <source>Frame Detecting...</source>
        <translation>Détection du cadre...</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>Aucune caméra trouvée.</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Select two projectors.</source>
        <translation>Sélectionnez deux projecteurs pour le réglage automatique.</translation>
    </message>
    <message>
        <source>Failed to get the model information.</source>
        <translation>Impossible d'obtenir les informations du modèle.</translation>
    </message>
    <message>
        <source>The connected projector is not supported.</source>
        <translation>Le projecteur connecté n'est pas pris en charge.</translation>
    </message>
    <message>
        <source>Auto adjustment cannot be performed when the models differs between the projectors.</source>
        <translation>Le réglage automatique est impossible lorsque les projecteurs sont de modèles différents.</translation>
    </message>
    <message>
        <source>For Auto Adjust, please turn on the Edge Blending setting of the selected projectors.</source>
        <translation>Pour le réglage automatique, activez la fusion des bords des projecteurs sélectionnés.</translation>
    </message>
    <message>
        <source>The projector has not yet been powered on continuously for at least xx minutes and may not yet be fully warmed up and stabilized. The accuracy of the Auto Adjust may be reduced.</source>
        <translation>Le projecteur est allumé depuis moins de 5 minutes et n'est peut-être pas encore chaud et stable.
La précision du réglage automatique peut être réduite.</translation>
    </message>
    <message>
        <source>Execute auto adjustment of the projector. Proceed?</source>
        <translation>Voulez-vous vraiment lancer le réglage automatique des projecteurs ?</translation>
    </message>
    <message>
        <source>Frame Test is complete.
Check the result on the camera setting screen.
The detection results will be deleted when this dialog is closed.</source>
        <translation>Le test du cadre est terminé.
Vérifiez le résultat dans l'image de la caméra.
Le résultat de la détection sera effacé à la fermeture de ce message.</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>Annulé par l'utilisateur.</translation>
    </message>
    <message>
        <source>Auto adjustment succeeded.</source>
        <translation>Le réglage automatique est terminé.</translation>
    </message>
    <message>
        <source>The setting of the reference projector has changed since the adjustment limit was exceeded.</source>
        <translation>Le réglage du projecteur de référence a été modifié, la limite de réglage ayant été dépassée.</translation>
    </message>
    <message>
        <source>Capture failed.</source>
        <translation>La capture a échoué.</translation>
    </message>
    <message>
        <source>Camera startup error.</source>
        <translation>Erreur au démarrage de la caméra.</translation>
    </message>
    <message>
        <source>The command execution failed.</source>
        <translation>L'exécution de la commande a échoué.</translation>
    </message>
    <message>
        <source>Frame detection failed.</source>
        <translation>La détection du cadre a échoué.</translation>
    </message>
    <message>
        <source>Could not adjust.</source>
        <translation>Réglage impossible.</translation>
    </message>
</context>
<context>
    <name>DialogAutoAdjustSelect</name>
    <message>
        <source>Select the setting to automatically adjust.</source>
        <translation>Sélectionnez les réglages à ajuster automatiquement.</translation>
    </message>
    <message>
        <source>Image Log</source>
        <translation>Journal d&apos;images</translation>
    </message>
    <message>
        <source>Target Projector</source>
        <translation>Projecteur de référence</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Light Adjust</source>
        <translation>Réglage lumière</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>White Balance</source>
        <translation>Balance des blancs</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Black Level</source>
        <translation>Niveau de noir</translation>
    </message>
    <message>
        <source>Gamma Tone</source>
        <translation>Tons gamma</translation>
    </message>
    <message>
        <source>Uniformity</source>
        <translation>Uniformité</translation>
    </message>
    <message>
        <source>Raster</source>
        <translation>Trame</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ControlAreaWidget</name>
    <message>
        <source>Test Pattern</source>
        <translation>Mire</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
</context>
</TS>
